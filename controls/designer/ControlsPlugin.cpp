/*
 * Offers three controls to Qt Designer: the analog meter, the dot-matrix display and the strip
 * chart. Everything that differs between them is held in one constant TControlDescription each,
 * and TControlPlugin answers Designer's questions by reading its description's fields or calling
 * its two functions. TControlsCollection builds one plugin per description as its QObject children
 * and hands that same list to Designer. The first plugin that is initialized with a form editor
 * installs the property-sheet factory through the collection, which lets it happen once for all
 * three controls.
 */
#include "controls/designer/ControlsPlugin.h"

#include <QDesignerFormEditorInterface>
#include <QExtensionManager>
#include <QIcon>
#include <QPixmap>

#include "controls/analog_meter/AnalogMeter.h"
#include "controls/designer/PropertySheet.h"
#include "controls/lcd/LCD_Lab.h"
#include "controls/strip_chart/StripChart.h"

namespace designer {

// What the widget box and a new control of one kind need.
struct TControlDescription {
  const char* ClassName;   // as moc names the class
  const char* Header;      // as a program outside the project includes it
  const char* ObjectName;  // of the first one on a form
  QSize Size;              // of a new control
  const char* ToolTip;
  const char* WhatsThis;
  // Designer's <propertyspecifications>: the captions are stored untranslated, so that uic's code
  // restores them with the other properties in declaration order; each property's tooltip.
  const char* Properties;
  // createWidget returns whatever this function gives, unchanged.
  QWidget* (*Create)(QWidget* Parent);
  // The control as its widget-box icon shows it.
  QPixmap (*Picture)();
};

namespace {

// Builds a throwaway meter on the stack at each call and grabs its image. The caption, value text
// and frame are turned off so that only the dial remains at 64 x 52. SetValue clamps to Min..Max,
// so the needle stands at 65 only if the meter's range contains it.
QPixmap MeterPicture() {
  AnalogMeter::TAnalogMeter Meter;
  Meter.SetCaption("");
  Meter.SetShowValue(false);
  Meter.SetShowFrame(false);
  Meter.SetTickCount(6);
  Meter.SetValue(65);
  Meter.resize(64, 52);
  return Meter.grab();
}

// A two-character display with a 3-pixel border, light dots on a black background with dim grey
// unlit cells, showing "42". Its size follows from those settings, so it is grabbed without a
// resize.
QPixmap DisplayPicture() {
  LCD_Lab::TLCDLabel Display;
  Display.SetNoOfChars(2);
  Display.SetBorderSpace(3);
  Display.SetPixelOn(0x00FFFF);  // yellow
  Display.SetBackGround(0x000000);
  Display.SetPixelOff(0x404040);
  Display.SetCaption("42");
  return Display.grab();
}

// Labels, time, extremes and grid are all off, leaving only the trace. Max 4 sits just above the
// largest reading, 3.5, so the peak stays inside the plot.
QPixmap ChartPicture() {
  StripChart::TStripChart Chart;
  Chart.SetShowLabels(false);
  Chart.SetShowTime(false);
  Chart.SetShowExtremes(false);
  Chart.SetShowGrid(false);
  Chart.SetSpan(10);
  Chart.SetMax(4);
  // Only the differences between times matter to the picture. Nine readings 1250 apart run 10000
  // from the first to the last, which fills the 10-second span if times are in milliseconds.
  constexpr qint64 Start = 1'700'000'000'000;
  constexpr double Values[] = {1, 3, 2, 3.5, 2.5, 1, 1.5, 3, 2};
  // The bound 9 is the length of Values.
  for (int I = 0; I < 9; ++I) Chart.Append(Start + I * 1250, Values[I]);
  Chart.resize(64, 40);
  return Chart.grab();
}

// Properties is spliced into domXml's propertyspecifications unchanged, so its text must be valid
// XML fragments for that element.
const TControlDescription kMeter = {
    "AnalogMeter::TAnalogMeter",
    "tavrin/AnalogMeter.h",
    "AnalogMeter",
    {121, 117},
    "Analog dial: a value on a scale in three coloured zones",
    "TAnalogMeter shows Value, between Min and Max, with a needle on an elliptical scale of "
    "AngularRange degrees split into a low, an OK and a high zone. It raises valueChanged(int) "
    "and onChange when the value changes, and zone events when it crosses LowZone or HighZone.",
    R"xml(<stringpropertyspecification name="Caption" notr="true" type="singleline"/>
    <tooltip name="Caption">Text inside the dial (Windows-1252), stored trimmed</tooltip>
    <tooltip name="Min">Value at the start of the scale; at most Max</tooltip>
    <tooltip name="Max">Value at the end of the scale; at least Min</tooltip>
    <tooltip name="Value">The needle's value, kept within Min..Max</tooltip>
    <tooltip name="AngularRange">Degrees the scale spans, 10 to 360</tooltip>
    <tooltip name="TickCount">Ticks from Min to Max; 0 and 1 draw none; at most Max - Min</tooltip>
    <tooltip name="LowZone">End of the low zone, percent of the range (0 to 100)</tooltip>
    <tooltip name="HighZone">Start of the high zone, percent of the range (0 to 100)</tooltip>
    <tooltip name="ShowValue">Write the value under the dial</tooltip>
    <tooltip name="HighZoneColor">Colour of the high zone</tooltip>
    <tooltip name="LowZoneColor">Colour of the low zone</tooltip>
    <tooltip name="OKZoneColor">Colour of the zone between the two</tooltip>
    <tooltip name="TickColor">Colour of the ticks and the needle</tooltip>
    <tooltip name="ShowTicks">Draw the ticks</tooltip>
    <tooltip name="ShowFrame">Draw a sunken one-pixel frame</tooltip>
    <tooltip name="EnableZoneEvents">Raise the zone-crossing signals</tooltip>)xml",
    [](QWidget* Parent) -> QWidget* { return new AnalogMeter::TAnalogMeter(Parent); },
    MeterPicture,
};

const TControlDescription kDisplay = {
    "LCD_Lab::TLCDLabel",
    "tavrin/LCD_Lab.h",
    "LCDLabel",
    {138, 32},
    "Dot-matrix LCD: text in cells of dots",
    "TLCDLabel shows Caption as a dot-matrix liquid-crystal display of TextLines lines of "
    "NoOfChars characters; its size follows from the counts, the matrix and the spacings.",
    R"xml(<stringpropertyspecification name="Caption" notr="true" type="singleline"/>
    <tooltip name="Caption">Text shown, at most 255 characters (Windows-1252)</tooltip>
    <tooltip name="DotMatrix">Character matrix: dots per cell and font</tooltip>
    <tooltip name="PixelSize">Edge of one dot in pixels</tooltip>
    <tooltip name="PixelSpacing">Pixels between the dots of a cell; 0 or more</tooltip>
    <tooltip name="PixelShape">How a dot is drawn</tooltip>
    <tooltip name="CharSpacing">Pixels between the cells of a line; 0 or more</tooltip>
    <tooltip name="LineSpacing">Pixels between lines; 0 or more</tooltip>
    <tooltip name="BorderSpace">Pixels between the border and the cells; 0 or more</tooltip>
    <tooltip name="TextLines">Number of lines; 1 or more</tooltip>
    <tooltip name="NoOfChars">Characters per line; 1 or more</tooltip>
    <tooltip name="BackGround">Colour between the dots</tooltip>
    <tooltip name="BorderStyle">Style of the one-pixel border</tooltip>
    <tooltip name="BorderColor">Border colour of the style Single</tooltip>
    <tooltip name="PixelOn">Colour of a lit dot</tooltip>
    <tooltip name="PixelOff">Colour of a dark dot</tooltip>)xml",
    [](QWidget* Parent) -> QWidget* { return new LCD_Lab::TLCDLabel(Parent); },
    DisplayPicture,
};

const TControlDescription kChart = {
    "StripChart::TStripChart",
    "tavrin/StripChart.h",
    "StripChart",
    {300, 120},
    "Strip chart: a value over the last seconds, scrolling as readings come",
    "TStripChart draws the readings given to Append and AppendGap as a trace whose right edge is "
    "the newest reading's time and which shows Span seconds; gaps are left empty, the lowest and "
    "highest values are marked.",
    R"xml(<tooltip name="Span">Seconds shown across the plot, 1 to a week</tooltip>
    <tooltip name="Min">Value at the bottom of the plot</tooltip>
    <tooltip name="Max">Value at the top of the plot</tooltip>
    <tooltip name="TraceColor">Colour of the readings' trace</tooltip>
    <tooltip name="ShowGrid">Draw grid lines at the labelled values and at round times</tooltip>
    <tooltip name="ShowLabels">Write the grid's values left of the plot</tooltip>
    <tooltip name="ShowTime">Write the span and the newest reading's time under the plot</tooltip>
    <tooltip name="ShowExtremes">Mark and write the lowest and highest values shown</tooltip>)xml",
    [](QWidget* Parent) -> QWidget* { return new StripChart::TStripChart(Parent); },
    ChartPicture,
};

}  // namespace

// Parenting the plugin to the collection makes it a QObject child, so it is deleted along with the
// collection. The reference to Description stays valid because the descriptions are
// namespace-scope constants.
TControlPlugin::TControlPlugin(const TControlDescription& Description,
                               TControlsCollection& Collection)
    : QObject(&Collection), FDescription(Description), FCollection(Collection) {}

// The class names, headers and texts in the descriptions are plain ASCII, so reading them as
// Latin-1 keeps them intact.
QString TControlPlugin::name() const { return QString::fromLatin1(FDescription.ClassName); }
QString TControlPlugin::group() const { return QStringLiteral("Tavrin"); }
QString TControlPlugin::toolTip() const { return QString::fromLatin1(FDescription.ToolTip); }
QString TControlPlugin::whatsThis() const { return QString::fromLatin1(FDescription.WhatsThis); }
QString TControlPlugin::includeFile() const { return QString::fromLatin1(FDescription.Header); }
// A new sample control is built and grabbed on every call; the icon is not cached.
QIcon TControlPlugin::icon() const { return QIcon(FDescription.Picture()); }
bool TControlPlugin::isContainer() const { return false; }
QWidget* TControlPlugin::createWidget(QWidget* Parent) { return FDescription.Create(Parent); }
bool TControlPlugin::isInitialized() const { return FInitialized; }

// The property editor shows colours as colours.
void TControlPlugin::initialize(QDesignerFormEditorInterface* Core) {
  // Designer may call initialize more than once; only the first call acts.
  if (FInitialized) return;
  FInitialized = true;
  // A null Core still marks the plugin initialized, so a later call with a real editor will not
  // install the sheets through this plugin.
  if (Core != nullptr) FCollection.UsePropertySheets(*Core);
}

// The multi-argument arg fills %1 to %5 in a single pass. The class name therefore fills both %1
// places, and any % sign inside the substituted text is not expanded again.
QString TControlPlugin::domXml() const {
  return QStringLiteral(R"(<ui language="c++">
 <widget class="%1" name="%2">
  <property name="geometry">
   <rect><x>0</x><y>0</y><width>%3</width><height>%4</height></rect>
  </property>
 </widget>
 <customwidgets>
  <customwidget>
   <class>%1</class>
   <propertyspecifications>
    %5
   </propertyspecifications>
  </customwidget>
 </customwidgets>
</ui>
)")
      .arg(QString::fromLatin1(FDescription.ClassName),
           QString::fromLatin1(FDescription.ObjectName), QString::number(FDescription.Size.width()),
           QString::number(FDescription.Size.height()), QString::fromUtf8(FDescription.Properties));
}

// The order of this list is the order in which the plugins are reported to Designer.
TControlsCollection::TControlsCollection(QObject* Parent) : QObject(Parent) {
  FPlugins = {new TControlPlugin(kMeter, *this), new TControlPlugin(kDisplay, *this),
              new TControlPlugin(kChart, *this)};
}

void TControlsCollection::UsePropertySheets(QDesignerFormEditorInterface& Core) {
  // Each plugin's first initialize reaches this method, and the flag keeps the factory from being
  // registered a second or third time.
  if (FSheetsInUse) return;
  FSheetsInUse = true;
  QExtensionManager* Manager = Core.extensionManager();
  Manager->registerExtensions(new TPropertySheetFactory(Manager),
                              Q_TYPEID(QDesignerPropertySheetExtension));
}

// Returns the same three pointers on every call. The collection keeps ownership of them through
// QObject parenting.
QList<QDesignerCustomWidgetInterface*> TControlsCollection::customWidgets() const {
  return FPlugins;
}

}  // namespace designer
