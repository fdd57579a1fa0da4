/*
 * Puts a sheet in front of Designer's own property sheet for the two controls, so that the editor
 * sees colours and percentages in forms it can edit. Each value passing through property and
 * setProperty is converted by the kind ShownAs finds, judged from the type of the control's own
 * property of that name. Every other call is handed unchanged to Designer's sheet, which still
 * stores everything. The factory builds one of these sheets per control by fetching Designer's
 * sheet while it has unregistered itself.
 */
#include "controls/designer/PropertySheet.h"

#include <QColor>
#include <QExtensionManager>
#include <QMetaProperty>
#include <algorithm>

#include "controls/analog_meter/AnalogMeter.h"
#include "controls/lcd/LCD_Lab.h"
#include "platform/vcl/SysUtils.h"

namespace designer {

TPropertySheet::TPropertySheet(QDesignerPropertySheetExtension& Designers, QObject& Control,
                               QObject* Parent)
    : QObject(Parent), FDesigners(Designers), FControl(Control) {}

// Designer's index is turned into a name and looked up in the control's own meta-object, since the
// two index spaces differ.
TPropertySheet::TShown TPropertySheet::ShownAs(int Index) const {
  const QMetaObject& Meta = *FControl.metaObject();
  const int Own = Meta.indexOfProperty(FDesigners.propertyName(Index).toLatin1().constData());
  if (Own < 0) return TShown::AsIs;  // a fake or dynamic property of Designer's
  switch (Meta.property(Own).typeId()) {
    case QMetaType::QVariant: return TShown::Colour;  // a colour number, or a QColor to store
    case QMetaType::UChar: return TShown::Percent;
    default: return TShown::AsIs;
  }
}

QVariant TPropertySheet::property(int Index) const {
  const QVariant Value = FDesigners.property(Index);
  switch (ShownAs(Index)) {
    // The stored colour number goes to the editor as a QColor through ToQColor; a variant holding
    // something else reads as 0 via toUInt.
    case TShown::Colour: return vcl::ToQColor(Value.toUInt());
    case TShown::Percent: return Value.toInt();
    case TShown::AsIs: break;
  }
  return Value;
}

// A colour comes as a QColor from the editor and from a form Designer saved, or as a TColor number
// from a form of the programs'.
void TPropertySheet::setProperty(int Index, const QVariant& Value) {
  switch (ShownAs(Index)) {
    case TShown::Colour:
      if (Value.typeId() == QMetaType::QColor)
        FDesigners.setProperty(Index, QVariant::fromValue(vcl::FromQColor(Value.value<QColor>())));
      else
        FDesigners.setProperty(Index, QVariant::fromValue(Value.toUInt()));
      return;
    case TShown::Percent:
      // Clamped before the narrowing cast, so the byte never wraps: 150 is stored as 100, and -5
      // as 0.
      FDesigners.setProperty(
          Index, QVariant::fromValue(static_cast<uchar>(std::clamp(Value.toInt(), 0, 100))));
      return;
    case TShown::AsIs: break;
  }
  FDesigners.setProperty(Index, Value);
}

// These calls pass straight through; the index each one receives is Designer's own.
int TPropertySheet::count() const { return FDesigners.count(); }
int TPropertySheet::indexOf(const QString& Name) const { return FDesigners.indexOf(Name); }
QString TPropertySheet::propertyName(int Index) const { return FDesigners.propertyName(Index); }
QString TPropertySheet::propertyGroup(int Index) const { return FDesigners.propertyGroup(Index); }
void TPropertySheet::setPropertyGroup(int Index, const QString& Group) {
  FDesigners.setPropertyGroup(Index, Group);
}
bool TPropertySheet::hasReset(int Index) const { return FDesigners.hasReset(Index); }
bool TPropertySheet::reset(int Index) { return FDesigners.reset(Index); }
bool TPropertySheet::isVisible(int Index) const { return FDesigners.isVisible(Index); }
void TPropertySheet::setVisible(int Index, bool Visible) { FDesigners.setVisible(Index, Visible); }
bool TPropertySheet::isAttribute(int Index) const { return FDesigners.isAttribute(Index); }
void TPropertySheet::setAttribute(int Index, bool Attribute) {
  FDesigners.setAttribute(Index, Attribute);
}
bool TPropertySheet::isChanged(int Index) const { return FDesigners.isChanged(Index); }
void TPropertySheet::setChanged(int Index, bool Changed) { FDesigners.setChanged(Index, Changed); }
bool TPropertySheet::isEnabled(int Index) const { return FDesigners.isEnabled(Index); }

TPropertySheetFactory::TPropertySheetFactory(QExtensionManager* Manager)
    : QExtensionFactory(Manager) {}

QObject* TPropertySheetFactory::createExtension(QObject* Object, const QString& Iid,
                                                QObject* Parent) const {
  // Other interfaces return null here, which leaves them to whatever else the manager holds.
  if (Iid != Q_TYPEID(QDesignerPropertySheetExtension)) return nullptr;
  if (qobject_cast<AnalogMeter::TAnalogMeter*>(Object) == nullptr &&
      qobject_cast<LCD_Lab::TLCDLabel*>(Object) == nullptr)
    return nullptr;
  // Designer's own sheet for the control: the one the manager gives while this factory steps aside.
  auto* Self = const_cast<TPropertySheetFactory*>(this);
  QExtensionManager* Manager = extensionManager();
  // While unregistered, the lookup below cannot reach this factory again, so it yields Designer's
  // sheet rather than a new TPropertySheet. Registering again right after restores the factory for
  // later controls.
  Manager->unregisterExtensions(Self, Iid);
  auto* Designers = qt_extension<QDesignerPropertySheetExtension*>(Manager, Object);
  Manager->registerExtensions(Self, Iid);
  // Without a sheet from Designer there is nothing to stand in front of, so no extension is made.
  if (Designers == nullptr) return nullptr;
  return new TPropertySheet(*Designers, *Object, Parent);
}

}  // namespace designer
