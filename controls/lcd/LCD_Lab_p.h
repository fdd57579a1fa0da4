#pragma once
// What lies behind TLCDLabel: the display (state, rules, picture) shown through the widget's
// picture machinery, with refusals as message boxes. Not installed; the control's own code and the
// tests reach it through Of().
#include "controls/lcd/Display.h"
#include "controls/lcd/LCD_Lab.h"
#include "platform/vcl/Controls.h"

namespace LCD_Lab {

class TLCDLabelPrivate final : public TDisplay {
 public:
  explicit TLCDLabelPrivate(TLCDLabel& Label) : q(Label), FHost(Label, *this) {}

  static TLCDLabelPrivate& Of(TLCDLabel& Label) { return *Label.d; }
  static const TLCDLabelPrivate& Of(const TLCDLabel& Label) { return *Label.d; }

  vcl::TGraphicHost& Host() override { return FHost; }
  const vcl::TGraphicHost& Host() const override { return FHost; }

 private:
  void PaintControl() override { q.Paint(); }
  void Refuse(const char* Message) override;
  void NaturalSizeChanged() override { q.updateGeometry(); }
  void CaptionChanged() override;

  TLCDLabel& q;
  vcl::TGraphicHost FHost;
};

// The picture the label last put on screen.
inline const gdi::TBitmap& Surface(const TLCDLabel& Label) {
  return TLCDLabelPrivate::Of(Label).Host().Surface();
}

}  // namespace LCD_Lab
