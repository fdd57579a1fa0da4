#pragma once
// LCDLabel in QML: the dot-matrix display as a Qt Quick item, drawn by the same display code as
// the widget TLCDLabel. Its properties are the widget's with a lowercase first letter, each with a
// change signal; the enumerations are the item's (LCDLabel.mat5x7, LCDLabel.Round, ...); colours
// are QML colours. Its implicit size is the character grid's; a size given to it makes the counts
// follow, as the widget's do. A value the widget refuses with a message box is refused with a QML
// warning.
#include <QColor>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include "controls/lcd/Display.h"
#include "quick/PictureItem.h"
#include "quick/QuickHost.h"

namespace quick {

class TLCDLabelItem : public quick::TPictureItem, private LCD_Lab::TDisplay {
  Q_OBJECT
  QML_NAMED_ELEMENT(LCDLabel)
  QML_EXTENDED_NAMESPACE(LCD_Lab)
  Q_PROPERTY(QString caption READ caption WRITE setCaption NOTIFY captionChanged)
  Q_PROPERTY(LCD_Lab::TDotMatrix dotMatrix READ dotMatrix WRITE setDotMatrix NOTIFY dotMatrixChanged)
  Q_PROPERTY(LCD_Lab::TPixelSize pixelSize READ pixelSize WRITE setPixelSize NOTIFY pixelSizeChanged)
  Q_PROPERTY(int pixelSpacing READ pixelSpacing WRITE setPixelSpacing NOTIFY pixelSpacingChanged)
  Q_PROPERTY(LCD_Lab::TPixelShape pixelShape READ pixelShape WRITE setPixelShape
                 NOTIFY pixelShapeChanged)
  Q_PROPERTY(int charSpacing READ charSpacing WRITE setCharSpacing NOTIFY charSpacingChanged)
  Q_PROPERTY(int lineSpacing READ lineSpacing WRITE setLineSpacing NOTIFY lineSpacingChanged)
  Q_PROPERTY(int borderSpace READ borderSpace WRITE setBorderSpace NOTIFY borderSpaceChanged)
  Q_PROPERTY(int textLines READ textLines WRITE setTextLines NOTIFY textLinesChanged)
  Q_PROPERTY(int noOfChars READ noOfChars WRITE setNoOfChars NOTIFY noOfCharsChanged)
  Q_PROPERTY(QColor backGround READ backGround WRITE setBackGround NOTIFY backGroundChanged)
  Q_PROPERTY(LCD_Lab::TMyBorder borderStyle READ borderStyle WRITE setBorderStyle
                 NOTIFY borderStyleChanged)
  Q_PROPERTY(QColor borderColor READ borderColor WRITE setBorderColor NOTIFY borderColorChanged)
  Q_PROPERTY(QColor pixelOn READ pixelOn WRITE setPixelOn NOTIFY pixelOnChanged)
  Q_PROPERTY(QColor pixelOff READ pixelOff WRITE setPixelOff NOTIFY pixelOffChanged)

 public:
  explicit TLCDLabelItem(QQuickItem* Parent = nullptr);

  QString caption() const;
  void setCaption(const QString& Value);
  LCD_Lab::TDotMatrix dotMatrix() const { return FDotMatrix; }
  void setDotMatrix(LCD_Lab::TDotMatrix Value);
  LCD_Lab::TPixelSize pixelSize() const { return FPixelSize; }
  void setPixelSize(LCD_Lab::TPixelSize Value);
  int pixelSpacing() const { return FPixelSpacing; }
  void setPixelSpacing(int Value);
  LCD_Lab::TPixelShape pixelShape() const { return FPixelShape; }
  void setPixelShape(LCD_Lab::TPixelShape Value);
  int charSpacing() const { return FCharSpacing; }
  void setCharSpacing(int Value);
  int lineSpacing() const { return FLineSpacing; }
  void setLineSpacing(int Value);
  int borderSpace() const { return FBorderSpace; }
  void setBorderSpace(int Value);
  int textLines() const { return FTextLines; }
  void setTextLines(int Value);
  int noOfChars() const { return FNoOfChars; }
  void setNoOfChars(int Value);
  QColor backGround() const { return FHost.Shown(FBackGround); }
  void setBackGround(const QColor& Value);
  LCD_Lab::TMyBorder borderStyle() const { return FBorderStyle; }
  void setBorderStyle(LCD_Lab::TMyBorder Value);
  QColor borderColor() const { return FHost.Shown(FBorderColor); }
  void setBorderColor(const QColor& Value);
  QColor pixelOn() const { return FHost.Shown(FPixelOn); }
  void setPixelOn(const QColor& Value);
  QColor pixelOff() const { return FHost.Shown(FPixelOff); }
  void setPixelOff(const QColor& Value);

  // The display's picture machinery and its surface, for tests and tools.
  const TQuickHost& PictureHost() const { return FHost; }

 signals:
  void captionChanged();
  void dotMatrixChanged();
  void pixelSizeChanged();
  void pixelSpacingChanged();
  void pixelShapeChanged();
  void charSpacingChanged();
  void lineSpacingChanged();
  void borderSpaceChanged();
  void textLinesChanged();
  void noOfCharsChanged();
  void backGroundChanged();
  void borderStyleChanged();
  void borderColorChanged();
  void pixelOnChanged();
  void pixelOffChanged();

 protected:
  const gdi::TBitmap& PreparePicture() override;
  void componentComplete() override;
  void geometryChange(const QRectF& New, const QRectF& Old) override;

 private:
  TQuickHost& Host() override { return FHost; }
  const TQuickHost& Host() const override { return FHost; }
  // Until QML has set every property, a paint waits for the first frame: the counts follow the
  // size given only once everything the cells' size depends on is there, whatever the order in
  // which the properties were set.
  void PaintControl() override;
  void Refuse(const char* Message) override;
  void NaturalSizeChanged() override;
  void CaptionChanged() override { emit captionChanged(); }

  // What the change signals report, apart from the caption, which the display announces itself.
  struct TState {
    LCD_Lab::TDotMatrix DotMatrix;
    LCD_Lab::TPixelSize PixelSize;
    LCD_Lab::TPixelShape PixelShape;
    int32_t PixelSpacing, CharSpacing, LineSpacing, BorderSpace, TextLines, NoOfChars;
    gdi::TColor BackGround, BorderColor, PixelOn, PixelOff;
    LCD_Lab::TMyBorder BorderStyle;
  };
  TState State() const;
  // Runs Change, then announces every property that changed since Before (a paint makes the
  // counts follow the size).
  void Announce(const TState& Before);
  template <typename TChange>
  void Announced(TChange&& Change) {
    const TState Before = State();
    Change();
    Announce(Before);
  }

  TQuickHost FHost;
};

}  // namespace quick
