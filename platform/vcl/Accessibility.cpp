#include "platform/vcl/Accessibility.h"

#include <QAccessible>
#include <QAccessibleValueInterface>
#include <QAccessibleWidget>
#include <QLocale>
#include <QMetaObject>
#include <QString>
#include <QVariant>
#include <QWidget>
#include <cmath>

namespace vcl::accessibility {

namespace {

// The published caption, without the padding a fixed-width display keeps.
QString Caption(const QObject& Control) {
  return Control.property("Caption").toString().trimmed();
}

// A control that shows text: the caption is its name (and its value, for readers that announce a
// value), as a label's text is.
class TAccessibleCaption : public QAccessibleWidget {
 public:
  explicit TAccessibleCaption(QWidget* Control)
      : QAccessibleWidget(Control, QAccessible::StaticText) {}

  QString text(QAccessible::Text Kind) const override {
    if (Kind == QAccessible::Name || Kind == QAccessible::Value) {
      const QString Shown = Caption(*object());
      return Shown.isEmpty() ? QAccessibleWidget::text(Kind) : Shown;
    }
    return QAccessibleWidget::text(Kind);
  }
};

// Announces a dial's value changes, as the dial signals them (valueChanged), to assistive
// technology; made with the dial's interface and gone with the dial.
class TValueAnnouncer : public QObject {
  Q_OBJECT

 public:
  explicit TValueAnnouncer(QObject* Dial) : QObject(Dial) {
    connect(Dial, SIGNAL(valueChanged(int)), this, SLOT(Announce(int)));
  }

 private slots:
  void Announce(int Value) {
    if (!QAccessible::isActive()) return;
    QAccessibleValueChangeEvent Event(parent(), Value);
    QAccessible::updateAccessibility(&Event);
  }
};

// The dial: a value between a minimum and a maximum, read-only (the sensor sets it), named by its
// caption.
class TAccessibleDial : public QAccessibleWidget, public QAccessibleValueInterface {
 public:
  explicit TAccessibleDial(QWidget* Dial) : QAccessibleWidget(Dial, QAccessible::Dial) {
    new TValueAnnouncer(Dial);
  }

  QString text(QAccessible::Text Kind) const override {
    if (Kind == QAccessible::Name) {
      const QString Named = Caption(*object());
      return Named.isEmpty() ? QAccessibleWidget::text(Kind) : Named;
    }
    if (Kind == QAccessible::Value) return currentValue().toString();
    return QAccessibleWidget::text(Kind);
  }

  void* interface_cast(QAccessible::InterfaceType Type) override {
    if (Type == QAccessible::ValueInterface) return static_cast<QAccessibleValueInterface*>(this);
    return QAccessibleWidget::interface_cast(Type);
  }

  QVariant currentValue() const override { return object()->property("Value"); }
  void setCurrentValue(const QVariant& /*Value*/) override {}  // shows the sensor; not set by hand
  QVariant maximumValue() const override { return object()->property("Max"); }
  QVariant minimumValue() const override { return object()->property("Min"); }
  QVariant minimumStepSize() const override { return 1; }
};

// The strip chart: the newest reading on a value axis from Min to Max, read-only, named by its
// accessible name (Qt's own). A gap or an empty chart has no value.
class TAccessibleChart : public QAccessibleWidget, public QAccessibleValueInterface {
 public:
  explicit TAccessibleChart(QWidget* Chart) : QAccessibleWidget(Chart, QAccessible::Chart) {}

  QString text(QAccessible::Text Kind) const override {
    if (Kind != QAccessible::Value) return QAccessibleWidget::text(Kind);
    const QVariant Newest = currentValue();
    return Newest.isValid() ? widget()->locale().toString(Newest.toDouble()) : QString();
  }

  void* interface_cast(QAccessible::InterfaceType Type) override {
    if (Type == QAccessible::ValueInterface) return static_cast<QAccessibleValueInterface*>(this);
    return QAccessibleWidget::interface_cast(Type);
  }

  QVariant currentValue() const override {
    const double Newest = object()->property("NewestValue").toDouble();
    return std::isnan(Newest) ? QVariant() : QVariant(Newest);
  }
  void setCurrentValue(const QVariant& /*Value*/) override {}  // readings come from the sensor
  QVariant maximumValue() const override { return object()->property("Max"); }
  QVariant minimumValue() const override { return object()->property("Min"); }
  QVariant minimumStepSize() const override { return QVariant(); }
};

QAccessibleInterface* Factory(const QString& ClassName, QObject* Object) {
  if (Object == nullptr || !Object->isWidgetType()) return nullptr;
  QWidget* Control = static_cast<QWidget*>(Object);
  if (ClassName == QLatin1String("AnalogMeter::TAnalogMeter")) return new TAccessibleDial(Control);
  if (ClassName == QLatin1String("LCD_Lab::TLCDLabel") || ClassName == QLatin1String("vcl::TLabel"))
    return new TAccessibleCaption(Control);
  if (ClassName == QLatin1String("StripChart::TStripChart")) return new TAccessibleChart(Control);
  return nullptr;
}

}  // namespace

void InstallFactory() {
  static const bool Installed = [] {
    QAccessible::installFactory(&Factory);
    return true;
  }();
  (void)Installed;
}

void CaptionChanged(QObject* Control) {
  if (!QAccessible::isActive()) return;
  QAccessibleEvent Event(Control, QAccessible::NameChanged);
  QAccessible::updateAccessibility(&Event);
}

void ValueChanged(QObject* Control, double Value) {
  if (!QAccessible::isActive()) return;
  QAccessibleValueChangeEvent Event(Control, std::isnan(Value) ? QVariant() : QVariant(Value));
  QAccessible::updateAccessibility(&Event);
}

}  // namespace vcl::accessibility

#include "Accessibility.moc"
