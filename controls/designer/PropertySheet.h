#pragma once
// What Designer's property editor shows of a control. The controls publish colours as variants
// holding colour numbers, and zone percentages as bytes (uchar); the editor edits neither as what
// they are. This sheet stands in front of Designer's own one and shows a colour as a QColor and a
// percentage as an int; everything else, and every other property, passes through unchanged. A
// form saved from it holds each colour once, as a <color>, which the colour property takes as it
// is, from uic's code and from Qt's .ui reader alike.
#include <QDesignerPropertySheetExtension>
#include <QExtensionFactory>
#include <QObject>

class QExtensionManager;

namespace designer {

class TPropertySheet : public QObject, public QDesignerPropertySheetExtension {
  Q_OBJECT
  Q_INTERFACES(QDesignerPropertySheetExtension)

 public:
  TPropertySheet(QDesignerPropertySheetExtension& Designers, QObject& Control, QObject* Parent);

  int count() const override;
  int indexOf(const QString& Name) const override;
  QString propertyName(int Index) const override;
  QString propertyGroup(int Index) const override;
  void setPropertyGroup(int Index, const QString& Group) override;
  bool hasReset(int Index) const override;
  bool reset(int Index) override;
  bool isVisible(int Index) const override;
  void setVisible(int Index, bool Visible) override;
  bool isAttribute(int Index) const override;
  void setAttribute(int Index, bool Attribute) override;
  QVariant property(int Index) const override;
  void setProperty(int Index, const QVariant& Value) override;
  bool isChanged(int Index) const override;
  void setChanged(int Index, bool Changed) override;
  bool isEnabled(int Index) const override;

 private:
  enum class TShown { AsIs, Colour, Percent };
  TShown ShownAs(int Index) const;

  QDesignerPropertySheetExtension& FDesigners;
  QObject& FControl;
};

// Makes a TPropertySheet for each of the two controls, in front of the sheet Designer would give.
class TPropertySheetFactory : public QExtensionFactory {
  Q_OBJECT

 public:
  explicit TPropertySheetFactory(QExtensionManager* Manager);

 protected:
  QObject* createExtension(QObject* Object, const QString& Iid, QObject* Parent) const override;
};

}  // namespace designer
