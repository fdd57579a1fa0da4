// The controls in Qt Designer: the plugin as Designer loads it, and a form Designer saved, built
// with uic and restored through the setters.
#include <gtest/gtest.h>

#include <QtUiPlugin/QDesignerCustomWidgetCollectionInterface>
#include <QPluginLoader>
#include <QWidget>

#include "ui_designer_saved.h"

namespace {

TEST(DesignerPlugin, OffersBothControlsInTheTavrinGroup) {
  QPluginLoader Loader(QStringLiteral(TAVRIN_DESIGNER_PLUGIN));
  auto* Collection = qobject_cast<QDesignerCustomWidgetCollectionInterface*>(Loader.instance());
  ASSERT_NE(Collection, nullptr) << Loader.errorString().toStdString();

  struct TExpected {
    const char* Name;
    const char* Header;
    const char* Size;  // of a new control, in its domXml
  };
  const TExpected Expected[] = {
      {"AnalogMeter::TAnalogMeter", "tavrin/AnalogMeter.h",
       "<width>121</width><height>117</height>"},
      {"LCD_Lab::TLCDLabel", "tavrin/LCD_Lab.h", "<width>138</width><height>32</height>"},
  };
  const QList<QDesignerCustomWidgetInterface*> Widgets = Collection->customWidgets();
  ASSERT_EQ(Widgets.size(), 2);
  QWidget Form;
  for (int I = 0; I < 2; ++I) {
    SCOPED_TRACE(Expected[I].Name);
    QDesignerCustomWidgetInterface& Plugin = *Widgets[I];
    EXPECT_EQ(Plugin.name(), Expected[I].Name);
    EXPECT_EQ(Plugin.group(), "Tavrin");
    EXPECT_EQ(Plugin.includeFile(), Expected[I].Header);
    EXPECT_FALSE(Plugin.toolTip().isEmpty());
    EXPECT_FALSE(Plugin.isContainer());
    EXPECT_FALSE(Plugin.icon().isNull());
    const QString Xml = Plugin.domXml();
    EXPECT_TRUE(Xml.contains(Expected[I].Size)) << Xml.toStdString();
    // The captions are stored untranslated, so that uic restores them in declaration order.
    EXPECT_TRUE(Xml.contains(R"(<stringpropertyspecification name="Caption" notr="true")"));

    Plugin.initialize(nullptr);
    EXPECT_TRUE(Plugin.isInitialized());
    QWidget* Control = Plugin.createWidget(&Form);
    ASSERT_NE(Control, nullptr);
    EXPECT_STREQ(Control->metaObject()->className(), Expected[I].Name);
    EXPECT_EQ(Control->parentWidget(), &Form);
  }
}

// uic's code sets each property in the order of the file, which Designer writes in declaration
// order: Max before Value, TickCount and the zones, so that none of them is clamped to the range of
// a new meter.
TEST(DesignerForm, RestoresThroughTheSettersInDeclarationOrder) {
  QWidget Form;
  Ui::SavedForm Ui;
  Ui.setupUi(&Form);

  const AnalogMeter::TAnalogMeter& Meter = *Ui.AnalogMeter;
  EXPECT_EQ(Meter.Caption(), "k? \xB0" "C");  // Designer kept the '?' of an ohm sign
  EXPECT_EQ(Meter.Max(), 4095);
  EXPECT_EQ(Meter.Value(), 3000);
  EXPECT_EQ(Meter.AngularRange(), 330);
  EXPECT_EQ(Meter.TickCount(), 200);
  EXPECT_EQ(Meter.LowZone(), 20);
  EXPECT_EQ(Meter.HighZone(), 80);
  EXPECT_FLOAT_EQ(Meter.LowThreshold(), 819.0f);
  EXPECT_FLOAT_EQ(Meter.HighThreshold(), 3276.0f);
  EXPECT_FALSE(Meter.ShowValue());
  EXPECT_EQ(Meter.HighZoneColor(), 0x0080FFu);
  EXPECT_EQ(Meter.OKZoneColor(), 0x40A000u);
  EXPECT_EQ(Meter.LowZoneColor(), gdi::clYellow);  // not saved: a new meter's
  EXPECT_FALSE(Meter.EnableZoneEvents());

  LCD_Lab::TLCDLabel& Display = *Ui.LCDLabel;
  EXPECT_EQ(Display.Caption(), "12.5\xB0");
  EXPECT_EQ(Display.DotMatrix(), LCD_Lab::Hitachi);
  EXPECT_EQ(Display.PixelShape(), LCD_Lab::Round);
  EXPECT_EQ(Display.NoOfChars(), 6);
  EXPECT_EQ(Display.BackGround(), 0x102010u);
  EXPECT_EQ(Display.BorderStyle(), LCD_Lab::Single);
  EXPECT_EQ(Display.PixelOn(), 0x60FF60u);
  EXPECT_EQ(Display.PixelOff(), 0xAAAAAAu);  // not saved: a new display's
}

}  // namespace
