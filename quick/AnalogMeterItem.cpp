/*
 * Presents the dial's properties to QML. Each setter converts the QML value to the dial's own type
 * and runs inside Announced, which compares a snapshot of the properties before and after and
 * emits a change signal for each one that moved. Range, value and tick count written before
 * componentComplete wait in FPending and are applied there in an order that keeps each within the
 * others' bounds. Zone crossings reach QML through SignalOf, and fonts pass between QFont and the
 * raster font by pixel height and four style bits.
 */
#include "quick/AnalogMeterItem.h"

#include <QMetaMethod>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <utility>

#include "platform/vcl/SysUtils.h"

namespace quick {

using AnalogMeter::TDialEvent;

TAnalogMeterItem::TAnalogMeterItem(QQuickItem* Parent)
    : TPictureItem(Parent), FHost(*this, *this) {
  setImplicitSize(AnalogMeter::NewWidth, AnalogMeter::NewHeight);
}

void TAnalogMeterItem::componentComplete() {
  TPictureItem::componentComplete();
  // Emptied first, so that min(), max(), value() and tickCount() read the dial again from here on.
  const TPending Pending = std::exchange(FPending, {});
  // One Announced around all four, so each property's change signal fires at most once, measured
  // against the dial's values before any pending one was applied.
  Announced([&] {
    const int32_t NewMin = Pending.Min.value_or(Min());
    const int32_t NewMax = Pending.Max.value_or(Max());
    // A minimum above the present maximum waits for the new maximum, and the other way round.
    if (NewMin > Max()) {
      SetMax(NewMax);
      SetMin(NewMin);
    } else {
      SetMin(NewMin);
      SetMax(NewMax);
    }
    if (Pending.TickCount) SetTickCount(*Pending.TickCount);
    if (Pending.Value) SetValue(*Pending.Value);
  });
  BeAccessible(QAccessible::Dial, "caption");
  // Connected only after the pending values are in, so accessibility hears of value changes made
  // from here on, not of the one applied above.
  connect(this, &TAnalogMeterItem::valueChanged, this, [this] { AccessibleValueChanged(value()); });
  FHost.Invalidate();
}

void TAnalogMeterItem::geometryChange(const QRectF& New, const QRectF& Old) {
  TPictureItem::geometryChange(New, Old);
  // Only a change of size concerns the host; a move keeps the picture.
  if (New.size() != Old.size()) FHost.Resized();
}

namespace {

// The signal that reports Event.
using TItemSignal = void (TAnalogMeterItem::*)();
TItemSignal SignalOf(TDialEvent Event) {
  switch (Event) {
    case TDialEvent::RiseAboveHigh: return &TAnalogMeterItem::riseAboveHigh;
    case TDialEvent::FallBelowHigh: return &TAnalogMeterItem::fallBelowHigh;
    case TDialEvent::RiseAboveLow: return &TAnalogMeterItem::riseAboveLow;
    case TDialEvent::FallBelowLow: return &TAnalogMeterItem::fallBelowLow;
    case TDialEvent::Resize:
    case TDialEvent::Change:
      break;
  }
  // Resize and Change have no signal here, so Assigned reports them unassigned and Raise emits
  // nothing for them.
  return nullptr;
}

}  // namespace

// A change and a resize are the item's own change signals; only the crossings are events here.
bool TAnalogMeterItem::Assigned(TDialEvent Event) const {
  const TItemSignal Signal = SignalOf(Event);
  // A crossing counts as assigned only while something in QML is connected to its signal.
  return Signal != nullptr && isSignalConnected(QMetaMethod::fromSignal(Signal));
}

void TAnalogMeterItem::Raise(TDialEvent Event) {
  if (const TItemSignal Signal = SignalOf(Event)) emit(this->*Signal)();
}

TAnalogMeterItem::TState TAnalogMeterItem::State() const {
  return {Caption(),     Min(),          Max(),          AngularRange(),     TickCount(),
          LowZone(),     HighZone(),     ShowValue(),    ShowTicks(),        ShowFrame(),
          EnableZoneEvents(), HighZoneColor(), LowZoneColor(), OKZoneColor(), TickColor(),
          FHost.Color(), Font()};
}

template <typename TChange>
void TAnalogMeterItem::Announced(TChange&& Change) {
  const TState Before = State();
  Change();
  const TState After = State();
  if (After.Caption != Before.Caption) emit captionChanged();
  if (After.Min != Before.Min) emit minChanged();
  if (After.Max != Before.Max) emit maxChanged();
  if (After.AngularRange != Before.AngularRange) emit angularRangeChanged();
  if (After.TickCount != Before.TickCount) emit tickCountChanged();
  if (After.LowZone != Before.LowZone) emit lowZoneChanged();
  if (After.HighZone != Before.HighZone) emit highZoneChanged();
  if (After.ShowValue != Before.ShowValue) emit showValueChanged();
  if (After.ShowTicks != Before.ShowTicks) emit showTicksChanged();
  if (After.ShowFrame != Before.ShowFrame) emit showFrameChanged();
  if (After.EnableZoneEvents != Before.EnableZoneEvents) emit enableZoneEventsChanged();
  if (After.HighZoneColor != Before.HighZoneColor) emit highZoneColorChanged();
  if (After.LowZoneColor != Before.LowZoneColor) emit lowZoneColorChanged();
  if (After.OKZoneColor != Before.OKZoneColor) emit okZoneColorChanged();
  if (After.TickColor != Before.TickColor) emit tickColorChanged();
  if (After.Color != Before.Color) emit colorChanged();
  const gdi::TFont& Was = Before.Font;
  const gdi::TFont& Is = After.Font;
  // fontChanged covers name, height and style only; a new colour alone emits just
  // textColorChanged.
  if (Is.Name() != Was.Name() || Is.Height() != Was.Height() || Is.Style() != Was.Style())
    emit fontChanged();
  if (Is.Color() != Was.Color()) emit textColorChanged();
}

namespace {

// The raster's style bits and how a QFont reads and sets each.
struct TStyle {
  gdi::TFontStyle Bit;
  bool (QFont::*Has)() const;
  void (QFont::*Set)(bool);
};
// Each row pairs one raster bit with the QFont getter and setter, so font() and setFont() carry
// these four styles both ways.
constexpr TStyle kStyles[] = {
    {gdi::fsBold, &QFont::bold, &QFont::setBold},  // bold: a weight above medium
    {gdi::fsItalic, &QFont::italic, &QFont::setItalic},
    {gdi::fsUnderline, &QFont::underline, &QFont::setUnderline},
    {gdi::fsStrikeOut, &QFont::strikeOut, &QFont::setStrikeOut},
};

// The tallest characters a QFont's pixel size takes here; a form may ask for any height.
constexpr int32_t kMostPixels = 32767;

// The height of the characters in pixels, on the 96-dot-per-inch screen the raster's fonts are
// made for.
int32_t CharacterHeight(const QFont& Font) {
  if (Font.pixelSize() > 0) return Font.pixelSize();
  // Point sizes convert at 96/72: 12 pt gives 16 pixels and 8.25 pt gives 11; the result is
  // clamped to 1..32767 pixels.
  const double Pixels = std::clamp(Font.pointSizeF() * 96 / 72, 1.0, double{kMostPixels});
  return static_cast<int32_t>(std::lround(Pixels));
}

}  // namespace

QFont TAnalogMeterItem::font() const {
  const gdi::TFont& Raster = Font();
  QFont Shown(vcl::ToQString(Raster.Name()));
  // A negative or positive raster height gives the same pixel size; widening to 64 bits keeps
  // negating the most negative 32-bit height from overflowing, and 0 becomes 1.
  const int64_t Pixels = std::abs(int64_t{Raster.Height()});
  Shown.setPixelSize(static_cast<int>(std::clamp<int64_t>(Pixels, 1, int64_t{kMostPixels})));
  for (const TStyle& Style : kStyles) (Shown.*Style.Set)((Raster.Style() & Style.Bit) != 0);
  return Shown;
}

void TAnalogMeterItem::setFont(const QFont& Value) {
  gdi::TFont Raster = Font();
  Raster.SetName(vcl::FromQString(Value.family()));
  Raster.SetHeight(-CharacterHeight(Value));  // a negative height asks for the characters' height
  // Every style bit is recomputed from Value; the raster font's previous styles are not kept.
  gdi::TFontStyles Style = 0;
  for (const TStyle& Each : kStyles)
    if ((Value.*Each.Has)()) Style |= Each.Bit;
  Raster.SetStyle(Style);
  Announced([&] { SetFont(Raster); });
}

void TAnalogMeterItem::setTextColor(const QColor& Value) {
  if (!Value.isValid()) return;
  gdi::TFont Raster = Font();
  Raster.SetColor(vcl::FromQColor(Value));
  Announced([&] { SetFont(Raster); });
}

// The caption in Windows-1252, the code page of the dial's font: a character outside it becomes
// '?'.
QString TAnalogMeterItem::caption() const { return vcl::ToQString(Caption()); }
void TAnalogMeterItem::setCaption(const QString& Value) {
  Announced([&] { SetCaption(vcl::FromQString(Value)); });
}
void TAnalogMeterItem::setMin(int Value) {
  // Before completion only the pending copy changes and no signal fires; the getter already
  // reports the pending value.
  if (!isComponentComplete())
    FPending.Min = Value;
  else
    Announced([&] { SetMin(Value); });
}
void TAnalogMeterItem::setMax(int Value) {
  if (!isComponentComplete())
    FPending.Max = Value;
  else
    Announced([&] { SetMax(Value); });
}
void TAnalogMeterItem::setValue(int Value) {
  if (!isComponentComplete())
    FPending.Value = Value;
  else
    Announced([&] { SetValue(Value); });
}
void TAnalogMeterItem::setAngularRange(int Value) { Announced([&] { SetAngularRange(Value); }); }
void TAnalogMeterItem::setTickCount(int Value) {
  if (!isComponentComplete())
    FPending.TickCount = Value;
  else
    Announced([&] { SetTickCount(Value); });
}
void TAnalogMeterItem::setLowZone(int Value) {
  // Only the low 8 bits reach the dial: 300 becomes 44.
  Announced([&] { SetLowZone(static_cast<uint8_t>(Value)); });
}
void TAnalogMeterItem::setHighZone(int Value) {
  Announced([&] { SetHighZone(static_cast<uint8_t>(Value)); });
}
void TAnalogMeterItem::setShowValue(bool Value) { Announced([&] { SetShowValue(Value); }); }
void TAnalogMeterItem::setShowTicks(bool Value) { Announced([&] { SetShowTicks(Value); }); }
void TAnalogMeterItem::setShowFrame(bool Value) { Announced([&] { SetShowFrame(Value); }); }
void TAnalogMeterItem::setEnableZoneEvents(bool Value) {
  Announced([&] { SetEnableZoneEvents(Value); });
}

// An invalid colour is ignored.
void TAnalogMeterItem::setHighZoneColor(const QColor& Value) {
  if (Value.isValid()) Announced([&] { SetHighZoneColor(vcl::FromQColor(Value)); });
}
void TAnalogMeterItem::setLowZoneColor(const QColor& Value) {
  if (Value.isValid()) Announced([&] { SetLowZoneColor(vcl::FromQColor(Value)); });
}
void TAnalogMeterItem::setOkZoneColor(const QColor& Value) {
  if (Value.isValid()) Announced([&] { SetOKZoneColor(vcl::FromQColor(Value)); });
}
void TAnalogMeterItem::setTickColor(const QColor& Value) {
  if (Value.isValid()) Announced([&] { SetTickColor(vcl::FromQColor(Value)); });
}
void TAnalogMeterItem::setColor(const QColor& Value) {
  if (Value.isValid()) Announced([&] { FHost.SetColor(vcl::FromQColor(Value)); });
}

}  // namespace quick
