#pragma once
// TLCDLabel: a label that shows its caption as a dot-matrix liquid-crystal display. Every character
// takes a cell of dots, lit or dark, and the cells stand in TextLines lines of NoOfChars characters
// inside a one-pixel border. The size follows the counts, or the counts follow the size, at each paint.
#include <QObject>
#include <QSize>
#include <QString>
#include <QVariant>
#include <QWidget>
#include <cstdint>
#include <memory>
#include <string>

#include "tavrin/ControlsExport.h"

namespace LCD_Lab {
Q_NAMESPACE_EXPORT(TAVRIN_CONTROLS_EXPORT)

// The character matrix: dots per cell and glyph table.
enum TDotMatrix : uint8_t { mat5x7, mat5x8, mat7x9, mat9x12, Hitachi, Hitachi2 };
Q_ENUM_NS(TDotMatrix)

// Edge of one dot in pixels: ordinal + 2.
enum TPixelSize : uint8_t {
  pix2x2, pix3x3, pix4x4, pix5x5, pix6x6, pix7x7, pix8x8, pix9x9, pix10x10, pix11x11, pix12x12
};
Q_ENUM_NS(TPixelSize)

enum TPixelShape : uint8_t { Square, Shaped, Round };
Q_ENUM_NS(TPixelShape)

enum TMyBorder : uint8_t { Raised, Lowered, Single, None };
Q_ENUM_NS(TMyBorder)

// ---- The control ----

class TLCDLabelPrivate;

class TAVRIN_CONTROLS_EXPORT TLCDLabel : public QWidget {
  Q_OBJECT
  // Published properties in declaration order. A colour property takes a colour number (as the
  // colour setters below) or a QColor, and reads as the number.
  Q_PROPERTY(QString Caption READ CaptionText WRITE SetCaptionText)
  Q_PROPERTY(LCD_Lab::TDotMatrix DotMatrix READ DotMatrix WRITE SetDotMatrix)
  Q_PROPERTY(LCD_Lab::TPixelSize PixelSize READ PixelSize WRITE SetPixelSize)
  Q_PROPERTY(int PixelSpacing READ PixelSpacing WRITE SetPixelSpacing)
  Q_PROPERTY(LCD_Lab::TPixelShape PixelShape READ PixelShape WRITE SetPixelShape)
  Q_PROPERTY(int CharSpacing READ CharSpacing WRITE SetCharSpacing)
  Q_PROPERTY(int LineSpacing READ LineSpacing WRITE SetLineSpacing)
  Q_PROPERTY(int BorderSpace READ BorderSpace WRITE SetBorderSpace)
  Q_PROPERTY(int TextLines READ TextLines WRITE SetTextLines)
  Q_PROPERTY(int NoOfChars READ NoOfChars WRITE SetNoOfChars)
  Q_PROPERTY(QVariant BackGround READ BackGroundValue WRITE SetBackGroundValue)
  Q_PROPERTY(LCD_Lab::TMyBorder BorderStyle READ BorderStyle WRITE SetBorderStyle)
  Q_PROPERTY(QVariant BorderColor READ BorderColorValue WRITE SetBorderColorValue)
  Q_PROPERTY(QVariant PixelOn READ PixelOnValue WRITE SetPixelOnValue)
  Q_PROPERTY(QVariant PixelOff READ PixelOffValue WRITE SetPixelOffValue)
  // Declared defaults: a stored form omits a property that holds its default. Colours in decimal.
  Q_CLASSINFO("default:DotMatrix", "mat5x7")
  Q_CLASSINFO("default:PixelSize", "pix2x2")
  Q_CLASSINFO("default:PixelShape", "Square")
  Q_CLASSINFO("default:BackGround", "12632256")  // $C0C0C0, clSilver
  Q_CLASSINFO("default:BorderStyle", "Lowered")
  Q_CLASSINFO("default:BorderColor", "0")        // $000000, clBlack
  Q_CLASSINFO("default:PixelOn", "0")            // $000000, clBlack
  // A new control's own $AAAAAA, so that every value, this one included, survives storing and
  // loading a form.
  Q_CLASSINFO("default:PixelOff", "11184810")

 public:
  explicit TLCDLabel(QWidget* Owner = nullptr);
  ~TLCDLabel() override;

  // The caption, Windows-1252, at most 255 characters. Reading it also refreshes the text the
  // drawing uses; writing a different text redraws the cells that changed at once and asks Qt to
  // show them.
  std::string Caption();
  void SetCaption(const std::string& Value);

  TDotMatrix DotMatrix() const;
  void SetDotMatrix(TDotMatrix Value);
  TPixelSize PixelSize() const;
  void SetPixelSize(TPixelSize Value);
  int32_t PixelSpacing() const;
  void SetPixelSpacing(int32_t Value);
  TPixelShape PixelShape() const;
  void SetPixelShape(TPixelShape Value);
  int32_t CharSpacing() const;
  void SetCharSpacing(int32_t Value);
  int32_t LineSpacing() const;
  void SetLineSpacing(int32_t Value);
  int32_t BorderSpace() const;
  void SetBorderSpace(int32_t Value);
  int32_t TextLines() const;
  void SetTextLines(int32_t Value);
  int32_t NoOfChars() const;
  void SetNoOfChars(int32_t Value);
  // Colours are colour numbers: red in the low byte, then green and blue; a number with the high
  // byte 0x80 is a system colour, the colour of its index in the control's palette. A QColor c is
  // the number c.red() | c.green() << 8 | c.blue() << 16.
  std::uint32_t BackGround() const;
  void SetBackGround(std::uint32_t Value);
  TMyBorder BorderStyle() const;
  void SetBorderStyle(TMyBorder Value);
  std::uint32_t BorderColor() const;
  void SetBorderColor(std::uint32_t Value);
  std::uint32_t PixelOn() const;
  void SetPixelOn(std::uint32_t Value);
  std::uint32_t PixelOff() const;
  void SetPixelOff(std::uint32_t Value);

  // Settles the size, then composes border and cells off-screen and shows them at once.
  virtual void Paint();

  // The size the counts and spacings give; the label keeps it in a layout (a fixed size policy),
  // and asks the layout again whenever it changes.
  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 protected:
  bool event(QEvent* Event) override;
  void changeEvent(QEvent* Event) override;
  void paintEvent(QPaintEvent* Event) override;
  void resizeEvent(QResizeEvent* Event) override;

 private:
  friend class TLCDLabelPrivate;

  // The properties as the property system reads and writes them. Which codes each matrix draws is
  // the matrix's: ASCII 32 to 126 in all of them, and 127 to 223 the Hitachi tables' own
  // characters; a character outside Windows-1252 becomes '?' (with a warning).
  QString CaptionText();
  void SetCaptionText(const QString& Text);
  QVariant BackGroundValue() const { return BackGround(); }
  void SetBackGroundValue(const QVariant& Value);
  QVariant BorderColorValue() const { return BorderColor(); }
  void SetBorderColorValue(const QVariant& Value);
  QVariant PixelOnValue() const { return PixelOn(); }
  void SetPixelOnValue(const QVariant& Value);
  QVariant PixelOffValue() const { return PixelOff(); }
  void SetPixelOffValue(const QVariant& Value);

  std::unique_ptr<TLCDLabelPrivate> d;
};

}  // namespace LCD_Lab
