#include "platform/vcl/Controls.h"

#include <QColor>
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

#include "platform/vcl/Accessibility.h"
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

}  // namespace

// A number (0x80000008, $80000008, 255, or a negative int holding the same 32 bits), a colour name
// or a QColor.
bool ColorOf(const QVariant& Value, gdi::TColor& Color) {
  if (Value.typeId() == QMetaType::QColor) {
    const QColor Given = Value.value<QColor>();
    if (!Given.isValid()) return false;
    Color = FromQColor(Given);
    return true;
  }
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

namespace {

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

// --- TGraphicHost -------------------------------------------------------------------------------

TGraphicHost::TGraphicHost(QWidget& Control, TPaintHandler& Handler)
    : TPictureHost(Handler), FControl(Control) {
  // The surface covers the whole control: Qt need not clear the background first.
  FControl.setAttribute(Qt::WA_OpaquePaintEvent);
  DrawingColors();
  accessibility::InstallFactory();
}

namespace {

// A size below 0 is stored as 0, as a window system does, and a size or position is kept within
// what Qt's widget geometry holds without overflow.
int Extent(int32_t Value) { return std::clamp<int32_t>(Value, 0, QWIDGETSIZE_MAX); }
int Position(int32_t Value) {
  return std::clamp<int32_t>(Value, -QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
}

}  // namespace

int32_t TGraphicHost::Width() const { return FControl.width(); }
int32_t TGraphicHost::Height() const { return FControl.height(); }
void TGraphicHost::SetLeft(int32_t Value) { FControl.move(Position(Value), FControl.y()); }
void TGraphicHost::SetTop(int32_t Value) { FControl.move(FControl.x(), Position(Value)); }
void TGraphicHost::SetWidth(int32_t Value) { FControl.resize(Extent(Value), FControl.height()); }
void TGraphicHost::SetHeight(int32_t Value) { FControl.resize(FControl.width(), Extent(Value)); }
void TGraphicHost::SetBounds(int32_t ALeft, int32_t ATop, int32_t AWidth, int32_t AHeight) {
  FControl.setGeometry(Position(ALeft), Position(ATop), Extent(AWidth), Extent(AHeight));
}

gdi::TSystemColors TGraphicHost::SystemColors() const { return WindowColors(FControl); }

TGraphicHost::TColorsSource TGraphicHost::ColorsSource() const {
  return {FControl.palette().cacheKey(), FControl.isActiveWindow()};
}

const char* TGraphicHost::ClassName() const { return FControl.metaObject()->className(); }

// A stale part of the surface is scaled again at the next paint.
void TGraphicHost::SurfaceStale(const QRect& Part) { FShown.Stale(Part); }

void TGraphicHost::RequestPaint() { FControl.update(); }

void TGraphicHost::RequestShow(const QRect& Part) {
  FPartsToShow += Part;
  FControl.update(Part);
}

// A synchronous repaint that only shows the surface.
void TGraphicHost::ShowNow(const QRect& Part) { FControl.repaint(Part); }

void TGraphicHost::PaintEvent(QPaintEvent* Event) {
  // A paint of nothing but parts that ShowPart asked for needs no paint message.
  const bool OnlyParts = !PaintPending() && (Event->region() - FPartsToShow).isEmpty();
  FPartsToShow -= Event->region();
  if (!ShowingSurface() && !OnlyParts) RunPaintMessage();
  FitSurface();  // a surface the size of the control, even when nothing drew on it
  // Through the device pixels kept of the surface: what changed since they were made is scaled
  // again, and the rest is copied.
  QPainter Painter(&FControl);
  FShown.Show(Painter, Surface(), Event->rect());
}

void TGraphicHost::ResizeEvent() { SetPaintPending(); }

void TGraphicHost::Event(QEvent* Event) {
  switch (Event->type()) {
    case QEvent::DynamicPropertyChange: {
      const QByteArray Name = static_cast<QDynamicPropertyChangeEvent*>(Event)->propertyName();
      if (Name.startsWith("Font.")) SetFontProperty(Name, FControl.property(Name.constData()));
      break;
    }
    // Qt hands a window's activation on to its children, and a scheme may give an inactive window
    // other colours.
    case QEvent::WindowActivate:
    case QEvent::WindowDeactivate:
      if (SystemColors() != Surface().Canvas().SystemColors()) Invalidate();
      break;
    default:
      break;
  }
}

void TGraphicHost::ChangeEvent(QEvent* Event) {
  if (Event->type() == QEvent::PaletteChange || Event->type() == QEvent::StyleChange) Invalidate();
}

void TGraphicHost::SetFontProperty(const QByteArray& Name, const QVariant& Value) {
  gdi::TFont* Font = Handler().FontProperty();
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
    qWarning("%s: %s cannot be set to \"%s\"", qPrintable(FControl.objectName()),
             Name.constData(), qPrintable(Value.toString()));
    return;
  }
  Handler().FontPropertyChanged();
}

// --- TGraphicControl ----------------------------------------------------------------------------

TGraphicControl::TGraphicControl(QWidget* Owner) : QWidget(Owner), FHost(*this, *this) {}

TGraphicControl::~TGraphicControl() = default;

int32_t TGraphicControl::Left() const { return x(); }
int32_t TGraphicControl::Top() const { return y(); }
int32_t TGraphicControl::Width() const { return width(); }
int32_t TGraphicControl::Height() const { return height(); }

void TGraphicControl::Paint() {}

void TGraphicControl::HandlePaintMessage() { Paint(); }

void TGraphicControl::paintEvent(QPaintEvent* Event) { FHost.PaintEvent(Event); }

void TGraphicControl::resizeEvent(QResizeEvent* Event) {
  FHost.ResizeEvent();
  QWidget::resizeEvent(Event);
}

bool TGraphicControl::event(QEvent* Event) {
  FHost.Event(Event);
  return QWidget::event(Event);
}

void TGraphicControl::changeEvent(QEvent* Event) {
  FHost.ChangeEvent(Event);
  QWidget::changeEvent(Event);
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
