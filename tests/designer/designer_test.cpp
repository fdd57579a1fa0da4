// The controls in Qt Designer: the plugin as Designer loads it, a control dropped on a form as
// Qt's .ui reader reads it, and a form Designer saved, built with uic and read by that reader.
#include <gtest/gtest.h>

#include <QBuffer>
#include <QDomDocument>
#include <QFile>
#include <QFileInfo>
#include <QPluginLoader>
#include <QVariant>
#include <QUiLoader>
#include <QWidget>
#include <QXmlStreamReader>
#include <QtUiPlugin/QDesignerCustomWidgetCollectionInterface>
#include <memory>
#include <string_view>
#include <utility>
#include <vector>

#include "ui_designer_saved.h"

namespace {

QDesignerCustomWidgetCollectionInterface* LoadedPlugin() {
  QPluginLoader Loader(QStringLiteral(TAVRIN_DESIGNER_PLUGIN));
  auto* Collection = qobject_cast<QDesignerCustomWidgetCollectionInterface*>(Loader.instance());
  EXPECT_NE(Collection, nullptr) << Loader.errorString().toStdString();
  return Collection;
}

// Qt's .ui reader with the plugin's folder as its only plugin path, as Designer has it.
class TUiReader {
 public:
  TUiReader() {
    FLoader.clearPluginPaths();
    FLoader.addPluginPath(QFileInfo(QStringLiteral(TAVRIN_DESIGNER_PLUGIN)).absolutePath());
  }

  // The form read from Ui; null, with the reader's message, when it cannot be read.
  std::unique_ptr<QWidget> Read(const QByteArray& Ui) {
    QBuffer Buffer;
    Buffer.setData(Ui);
    Buffer.open(QIODevice::ReadOnly);
    std::unique_ptr<QWidget> Form(FLoader.load(&Buffer));
    if (!Form) ADD_FAILURE() << FLoader.errorString().toStdString() << '\n' << Ui.toStdString();
    return Form;
  }

 private:
  QUiLoader FLoader;
};

// A form holding the control of a domXml, as a drop in Designer makes it: the control's widget
// inside the form's, its custom-widget description beside them.
QByteArray FormWith(const QString& DomXml) {
  QDomDocument Control;
  QString Error;
  EXPECT_TRUE(Control.setContent(DomXml, &Error)) << Error.toStdString() << '\n'
                                                   << DomXml.toStdString();
  QDomDocument Form;
  QDomElement Ui = Form.createElement(QStringLiteral("ui"));
  Ui.setAttribute(QStringLiteral("version"), QStringLiteral("4.0"));
  Form.appendChild(Ui);
  QDomElement Class = Form.createElement(QStringLiteral("class"));
  Class.appendChild(Form.createTextNode(QStringLiteral("Form")));
  Ui.appendChild(Class);
  QDomElement Widget = Form.createElement(QStringLiteral("widget"));
  Widget.setAttribute(QStringLiteral("class"), QStringLiteral("QWidget"));
  Widget.setAttribute(QStringLiteral("name"), QStringLiteral("Form"));
  Ui.appendChild(Widget);
  const QDomElement Dropped = Control.documentElement();
  Widget.appendChild(Form.importNode(Dropped.firstChildElement(QStringLiteral("widget")), true));
  Ui.appendChild(Form.importNode(Dropped.firstChildElement(QStringLiteral("customwidgets")), true));
  return Form.toByteArray();
}

// The names and texts of the property tooltips of a domXml.
QList<std::pair<QString, QString>> PropertyToolTips(const QString& DomXml) {
  QList<std::pair<QString, QString>> ToolTips;
  QXmlStreamReader Reader(DomXml);
  while (!Reader.atEnd())
    if (Reader.readNext() == QXmlStreamReader::StartElement && Reader.name() == u"tooltip") {
      const QString Name = Reader.attributes().value(QLatin1String("name")).toString();
      ToolTips.append({Name, Reader.readElementText()});
    }
  return ToolTips;
}

TEST(DesignerPlugin, OffersBothControlsInTheTavrinGroup) {
  QDesignerCustomWidgetCollectionInterface* Collection = LoadedPlugin();
  ASSERT_NE(Collection, nullptr);

  struct TExpected {
    const char* Name;
    const char* Header;
    const char* Size;  // of a new control, in its domXml
  };
  const TExpected Expected[] = {
      {"AnalogMeter::TAnalogMeter", "tavrin/AnalogMeter.h",
       "<width>121</width><height>117</height>"},
      {"LCD_Lab::TLCDLabel", "tavrin/LCD_Lab.h", "<width>138</width><height>32</height>"},
      {"StripChart::TStripChart", "tavrin/StripChart.h", "<width>300</width><height>120</height>"},
  };
  const QList<QDesignerCustomWidgetInterface*> Widgets = Collection->customWidgets();
  ASSERT_EQ(Widgets.size(), 3);
  QWidget Form;
  for (int I = 0; I < 3; ++I) {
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
    const bool HasCaption = std::string_view(Expected[I].Name) != "StripChart::TStripChart";
    EXPECT_EQ(Xml.contains(R"(<stringpropertyspecification name="Caption" notr="true")"),
              HasCaption);

    Plugin.initialize(nullptr);
    EXPECT_TRUE(Plugin.isInitialized());
    QWidget* Control = Plugin.createWidget(&Form);
    ASSERT_NE(Control, nullptr);
    EXPECT_STREQ(Control->metaObject()->className(), Expected[I].Name);
    EXPECT_EQ(Control->parentWidget(), &Form);
  }
}

// What a drop puts on a form is read by Qt's .ui reader: the control of its class, at its size,
// and each property's tooltip is the text of its element, for a property the control has.
TEST(DesignerPlugin, DroppedControlsAreReadByTheUiReader) {
  QDesignerCustomWidgetCollectionInterface* Collection = LoadedPlugin();
  ASSERT_NE(Collection, nullptr);
  TUiReader Reader;
  for (QDesignerCustomWidgetInterface* Plugin : Collection->customWidgets()) {
    SCOPED_TRACE(Plugin->name().toStdString());
    const QString Xml = Plugin->domXml();
    const std::unique_ptr<QWidget> Form = Reader.Read(FormWith(Xml));
    ASSERT_NE(Form, nullptr);
    const QList<QWidget*> Controls = Form->findChildren<QWidget*>();
    ASSERT_EQ(Controls.size(), 1);
    const QWidget& Control = *Controls.front();
    EXPECT_EQ(QString::fromLatin1(Control.metaObject()->className()), Plugin->name());

    const QList<std::pair<QString, QString>> ToolTips = PropertyToolTips(Xml);
    EXPECT_FALSE(ToolTips.isEmpty()) << Xml.toStdString();
    for (const auto& [Name, Text] : ToolTips) {
      EXPECT_GE(Control.metaObject()->indexOfProperty(Name.toLatin1()), 0) << Name.toStdString();
      EXPECT_FALSE(Text.isEmpty()) << Name.toStdString();
    }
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
  EXPECT_EQ(Meter.LowZoneColor(), 0x00FFFFu);  // not saved: a new meter's (yellow)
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

// The same form read by Qt's .ui reader, as a program loading it does: both controls, made by the
// plugin, their properties restored through the property system and read back through it, the
// colours that the reader hands over as QColors included.
TEST(DesignerForm, IsReadByTheUiReader) {
  QFile Saved(QStringLiteral(TAVRIN_SAVED_FORM));
  ASSERT_TRUE(Saved.open(QIODevice::ReadOnly)) << Saved.fileName().toStdString();
  TUiReader Reader;
  const std::unique_ptr<QWidget> Form = Reader.Read(Saved.readAll());
  ASSERT_NE(Form, nullptr);

  struct TExpected {
    const char* Control;
    const char* Class;
    std::vector<std::pair<const char*, QVariant>> Properties;
  };
  const TExpected Expected[] = {
      {"AnalogMeter",
       "AnalogMeter::TAnalogMeter",
       {{"Caption", QString::fromUtf8("k? \u00B0C")},
        {"Max", 4095},
        {"Value", 3000},
        {"TickCount", 200},
        {"HighZone", 80},
        {"ShowValue", false},
        {"HighZoneColor", 0x0080FFu},
        {"OKZoneColor", 0x40A000u},
        {"LowZoneColor", 0x00FFFFu}}},
      {"LCDLabel",
       "LCD_Lab::TLCDLabel",
       {{"Caption", QString::fromUtf8("12.5\u00B0")},
        {"DotMatrix", int{LCD_Lab::Hitachi}},
        {"NoOfChars", 6},
        {"BackGround", 0x102010u},
        {"BorderStyle", int{LCD_Lab::Single}},
        {"PixelOn", 0x60FF60u},
        {"PixelOff", 0xAAAAAAu}}},
  };
  for (const TExpected& E : Expected) {
    SCOPED_TRACE(E.Control);
    const auto* Control = Form->findChild<QWidget*>(QString::fromLatin1(E.Control));
    ASSERT_NE(Control, nullptr);
    EXPECT_STREQ(Control->metaObject()->className(), E.Class);
    for (const auto& [Name, Value] : E.Properties) {
      const QVariant Read = Control->property(Name);
      // Enumerations compare as numbers.
      const bool Same = Value.typeId() == QMetaType::QString
                            ? Read.toString() == Value.toString()
                            : Read.toLongLong() == Value.toLongLong();
      EXPECT_TRUE(Same) << Name << ": " << Read.toString().toStdString();
    }
  }
}

}  // namespace
