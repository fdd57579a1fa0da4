#include "platform/vcl/Controls.h"

#include <QDynamicPropertyChangeEvent>
#include <QMetaType>
#include <QPaintEvent>
#include <QPainter>
#include <QRegularExpression>
#include <QVariant>
#include <algorithm>
#include <array>
#include <cstdio>
#include <string_view>

#include "controls/accessibility/AccessibleControls.h"
#include "platform/vcl/DeviceScale.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/SysUtils.h"

namespace vcl {

namespace {

struct TColorName {
  std::string_view Name;
  gdi::TColor Color;
};

// The colour names a form may give for "Font.Color".
constexpr std::array<TColorName, 24> kColorNames = {{
    {"clBlack", gdi::clBlack},
    {"clMaroon", gdi::clMaroon},
    {"clGreen", gdi::clGreen},
    {"clOlive", gdi::clOlive},
    {"clNavy", gdi::clNavy},
    {"clPurple", gdi::clPurple},
    {"clTeal", gdi::clTeal},
    {"clGray", gdi::clGray},
    {"clSilver", gdi::clSilver},
    {"clRed", gdi::clRed},
    {"clLime", gdi::clLime},
    {"clYellow", gdi::clYellow},
    {"clBlue", gdi::clBlue},
    {"clFuchsia", gdi::clFuchsia},
    {"clAqua", gdi::clAqua},
    {"clWhite", gdi::clWhite},
    {"clWindow", gdi::clWindow},
    {"clWindowText", gdi::clWindowText},
    {"clBtnFace", gdi::clBtnFace},
    {"clBtnShadow", gdi::clBtnShadow},
    {"clBtnText", gdi::clBtnText},
    {"clBtnHighlight", gdi::clBtnHighlight},
    {"cl3DDkShadow", gdi::cl3DDkShadow},
    {"cl3DLight", gdi::cl3DLight},
}};

struct TStyleName {
  std::string_view Name;
  gdi::TFontStyle Style;
};

constexpr std::array<TStyleName, 4> kStyleNames = {{
    {"fsBold", gdi::fsBold},
    {"fsItalic", gdi::fsItalic},
    {"fsUnderline", gdi::fsUnderline},
    {"fsStrikeOut", gdi::fsStrikeOut},
}};

// A number (0x80000008, $80000008, 255, or a negative int holding the same 32 bits) or a colour name.
bool ColorOf(const QVariant& Value, gdi::TColor& Color) {
  if (Value.typeId() != QMetaType::QString && Value.typeId() != QMetaType::QByteArray) {
    bool Ok = false;
    const qlonglong Number = Value.toLongLong(&Ok);
    if (Ok) Color = static_cast<gdi::TColor>(Number);
    return Ok;
  }
  const QString Text = Value.toString().trimmed();
  for (const TColorName& Entry : kColorNames)
    if (Text.compare(QLatin1StringView(Entry.Name.data(), Entry.Name.size()), Qt::CaseInsensitive) ==
        0) {
      Color = Entry.Color;
      return true;
    }
  bool Ok = false;
  const qlonglong Number =
      Text.startsWith('$') ? Text.mid(1).toLongLong(&Ok, 16) : Text.toLongLong(&Ok, 0);
  if (Ok) Color = static_cast<gdi::TColor>(Number);
  return Ok;
}

// A number holding the style bits, or names such as "[fsBold,fsItalic]".
bool StyleOf(const QVariant& Value, gdi::TFontStyles& Style) {
  if (Value.typeId() != QMetaType::QString && Value.typeId() != QMetaType::QByteArray) {
    bool Ok = false;
    const int Number = Value.toInt(&Ok);
    if (Ok) Style = static_cast<gdi::TFontStyles>(Number);
    return Ok;
  }
  gdi::TFontStyles Result = 0;
  const QStringList Names =
      Value.toString().split(QRegularExpression("[^A-Za-z]+"), Qt::SkipEmptyParts);
  for (const QString& Name : Names) {
    const auto* Found = std::find_if(kStyleNames.begin(), kStyleNames.end(), [&](const TStyleName& S) {
      return Name.compare(QLatin1StringView(S.Name.data(), S.Name.size()), Qt::CaseInsensitive) == 0;
    });
    if (Found == kStyleNames.end()) return false;
    Result |= Found->Style;
  }
  Style = Result;
  return true;
}

}  // namespace

// --- TGraphicControl ----------------------------------------------------------------------------

TGraphicControl::TGraphicControl(QWidget* Owner) : QWidget(Owner), FColors(SystemColors()) {
  // The surface covers the whole control: Qt need not clear the background first.
  setAttribute(Qt::WA_OpaquePaintEvent);
  FSurface.Canvas().OnChange = [this] { SurfaceChanged(); };
  FSurface.Canvas().SetSystemColors(&FColors);
  accessibility::InstallFactory();
}

TGraphicControl::~TGraphicControl() = default;

int32_t TGraphicControl::Left() const { return x(); }
int32_t TGraphicControl::Top() const { return y(); }
int32_t TGraphicControl::Width() const { return width(); }
int32_t TGraphicControl::Height() const { return height(); }
namespace {

// A size below 0 is stored as 0, as a window system does, and a size or position is kept within
// what Qt's widget geometry holds without overflow.
int Extent(int32_t Value) { return std::clamp<int32_t>(Value, 0, QWIDGETSIZE_MAX); }
int Position(int32_t Value) {
  return std::clamp<int32_t>(Value, -QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
}

}  // namespace

void TGraphicControl::SetLeft(int32_t Value) { move(Position(Value), y()); }
void TGraphicControl::SetTop(int32_t Value) { move(x(), Position(Value)); }
void TGraphicControl::SetWidth(int32_t Value) { resize(Extent(Value), height()); }
void TGraphicControl::SetHeight(int32_t Value) { resize(width(), Extent(Value)); }
void TGraphicControl::SetBounds(int32_t ALeft, int32_t ATop, int32_t AWidth, int32_t AHeight) {
  setGeometry(Position(ALeft), Position(ATop), Extent(AWidth), Extent(AHeight));
}

// Our controls sit on forms, whose colour is the button face.
gdi::TColor TGraphicControl::Color() const { return FParentColor ? gdi::clBtnFace : FColor; }

void TGraphicControl::SetColor(gdi::TColor Value) {
  if (Value == FColor && !FParentColor) return;
  FColor = Value;
  FParentColor = false;
  Invalidate();
}

bool TGraphicControl::ParentColor() const { return FParentColor; }

void TGraphicControl::SetParentColor(bool Value) {
  if (Value == FParentColor) return;
  FParentColor = Value;
  Invalidate();
}

gdi::TSystemColors TGraphicControl::SystemColors() const { return WindowColors(*this); }

const gdi::TSystemColors& TGraphicControl::DrawingColors() {
  FColors = SystemColors();
  return FColors;
}

gdi::TCanvas& TGraphicControl::Canvas() {
  DrawingColors();
  // A control larger than a bitmap holds keeps its size but draws nothing; it says so once.
  const bool Fits = gdi::BitmapFits(width(), height());
  if (!Fits && !FReportedTooLarge)
    std::fprintf(stderr, "%s: a %d x %d picture is larger than a control can draw (%d pixels a "
                 "side, %lld MB); it shows nothing at this size.\n",
                 metaObject()->className(), width(), height(), gdi::MaxBitmapSide,
                 static_cast<long long>(gdi::MaxBitmapPixels * 4 / (1024 * 1024)));
  FReportedTooLarge = !Fits;
  if (FSurface.Width() != width() || FSurface.Height() != height())
    FSurface.SetSize(width(), height());
  return FSurface.Canvas();
}

const gdi::TBitmap& TGraphicControl::Surface() const { return FSurface; }

void TGraphicControl::Invalidate() {
  FPaintPending = true;
  update();
}

void TGraphicControl::Paint() {}

void TGraphicControl::HandlePaintMessage() { Paint(); }

gdi::TFont* TGraphicControl::FontProperty() { return nullptr; }

void TGraphicControl::FontPropertyChanged() {}

// Drawing on the canvas outside a paint request reaches the screen at once: a synchronous repaint
// that only shows the surface. Inside a paint request the surface is shown when the handling is done.
void TGraphicControl::SurfaceChanged() {
  if (FInPaintMessage || FShowingSurface) return;
  FShowingSurface = true;
  repaint();
  FShowingSurface = false;
  // Qt may have served a pending paint request with that repaint; it still gets its handling.
  if (FPaintPending) update();
}

void TGraphicControl::paintEvent(QPaintEvent* Event) {
  if (!FShowingSurface) {
    FPaintPending = false;
    FInPaintMessage = true;
    HandlePaintMessage();
    FInPaintMessage = false;
  }
  Canvas();  // a surface the size of the control, even when nothing drew on it
  QPainter Painter(this);
  ShowPicture(Painter, FSurface, Event->rect());
}

void TGraphicControl::resizeEvent(QResizeEvent* Event) {
  FPaintPending = true;
  QWidget::resizeEvent(Event);
}

bool TGraphicControl::event(QEvent* Event) {
  switch (Event->type()) {
    case QEvent::DynamicPropertyChange: {
      const QByteArray Name = static_cast<QDynamicPropertyChangeEvent*>(Event)->propertyName();
      if (Name.startsWith("Font.")) SetFontProperty(Name, property(Name.constData()));
      break;
    }
    // Qt hands a window's activation on to its children, and a scheme may give an inactive window
    // other colours.
    case QEvent::WindowActivate:
    case QEvent::WindowDeactivate:
      if (SystemColors() != FColors) Invalidate();
      break;
    default:
      break;
  }
  return QWidget::event(Event);
}

void TGraphicControl::changeEvent(QEvent* Event) {
  if (Event->type() == QEvent::PaletteChange || Event->type() == QEvent::StyleChange) Invalidate();
  QWidget::changeEvent(Event);
}

void TGraphicControl::SetFontProperty(const QByteArray& Name, const QVariant& Value) {
  gdi::TFont* Font = FontProperty();
  if (Font == nullptr || !Value.isValid()) return;
  bool Ok = true;
  if (Name == "Font.Name") {
    Font->SetName(FromQString(Value.toString()));
  } else if (Name == "Font.Height") {
    const int Height = Value.toInt(&Ok);
    if (Ok) Font->SetHeight(Height);
  } else if (Name == "Font.Color") {
    gdi::TColor Color = 0;
    Ok = ColorOf(Value, Color);
    if (Ok) Font->SetColor(Color);
  } else if (Name == "Font.Style") {
    gdi::TFontStyles Style = 0;
    Ok = StyleOf(Value, Style);
    if (Ok) Font->SetStyle(Style);
  } else {
    Ok = false;
  }
  if (!Ok) {
    qWarning("%s: %s cannot be set to \"%s\"", qPrintable(objectName()), Name.constData(),
             qPrintable(Value.toString()));
    return;
  }
  FontPropertyChanged();
}

// --- TPaintBox ----------------------------------------------------------------------------------

TPaintBox::TPaintBox(QWidget* Owner) : TGraphicControl(Owner) { SetBounds(0, 0, 105, 105); }

gdi::TFont& TPaintBox::Font() { return FFont; }
const gdi::TFont& TPaintBox::Font() const { return FFont; }
gdi::TFont* TPaintBox::FontProperty() { return &Font(); }

void TPaintBox::Paint() {
  gdi::TCanvas& C = Canvas();
  C.Font().Assign(Font());
  C.Brush().SetColor(Color());
  emit OnPaint(this);
}

// --- TLabel -------------------------------------------------------------------------------------

TLabel::TLabel(QWidget* Owner) : TGraphicControl(Owner) { SetBounds(0, 0, 65, 17); }

const std::string& TLabel::Caption() const { return FCaption; }

void TLabel::SetCaption(const std::string& Value) {
  if (Value == FCaption) return;
  FCaption = Value;
  AdjustSize();
  Invalidate();
  accessibility::CaptionChanged(this);
}

QString TLabel::CaptionText() const { return ToQString(FCaption); }
void TLabel::SetCaptionText(const QString& Value) { SetCaption(FromQString(Value)); }

TAlignment TLabel::Alignment() const { return FAlignment; }

void TLabel::SetAlignment(TAlignment Value) {
  if (Value == FAlignment) return;
  FAlignment = Value;
  Invalidate();
}

void TLabel::SetAlignmentValue(int Value) {
  if (Value >= taLeftJustify && Value <= taCenter) SetAlignment(static_cast<TAlignment>(Value));
}

bool TLabel::AutoSize() const { return FAutoSize; }

void TLabel::SetAutoSize(bool Value) {
  if (Value == FAutoSize) return;
  FAutoSize = Value;
  AdjustSize();
}

gdi::TFont& TLabel::Font() { return FFont; }
const gdi::TFont& TLabel::Font() const { return FFont; }

void TLabel::FontChanged() {
  AdjustSize();
  Invalidate();
}

gdi::TFont* TLabel::FontProperty() { return &FFont; }
void TLabel::FontPropertyChanged() { FontChanged(); }

// An auto-sized label is as wide as its text and one line high; an empty caption is measured as
// one blank, so that the label keeps the height of a line. Right-justified it keeps its right edge,
// centred its centre.
void TLabel::AdjustSize() {
  if (!FAutoSize) return;
  gdi::TCanvas& C = Canvas();
  C.Font().Assign(FFont);
  const std::string Measured = FCaption.empty() ? std::string(" ") : FCaption;
  const int32_t NewWidth = C.TextWidth(Measured);
  const int32_t NewHeight = C.TextHeight(Measured);
  int32_t NewLeft = Left();
  if (FAlignment == taRightJustify)
    NewLeft += Width() - NewWidth;
  else if (FAlignment == taCenter)
    NewLeft += (Width() - NewWidth) / 2;
  SetBounds(NewLeft, Top(), NewWidth, NewHeight);
}

// The background in the label's colour, then the text on it, aligned in the label.
void TLabel::Paint() {
  gdi::TCanvas& C = Canvas();
  C.Brush().SetColor(Color());
  C.FillRect(gdi::Rect(0, 0, Width(), Height()));
  C.Font().Assign(FFont);
  C.Brush().SetStyle(gdi::bsClear);
  const int32_t TextWidth = C.TextWidth(FCaption);
  int32_t X = 0;
  if (FAlignment == taRightJustify)
    X = Width() - TextWidth;
  else if (FAlignment == taCenter)
    X = (Width() - TextWidth) / 2;
  C.TextOut(X, 0, FCaption);
}

}  // namespace vcl
