#pragma once
// The Qt Designer plugin of the two controls: one collection, both controls in the "Tavrin" group.
#include <QtUiPlugin/QDesignerCustomWidgetCollectionInterface>
#include <QtUiPlugin/QDesignerCustomWidgetInterface>
#include <QObject>
#include <memory>
#include <vector>

namespace designer {

struct TControlDescription;
class TControlsCollection;

// One control as Designer's widget box offers it; what differs between the controls is data
// (ControlsPlugin.cpp).
class TControlPlugin : public QObject, public QDesignerCustomWidgetInterface {
  Q_OBJECT
  Q_INTERFACES(QDesignerCustomWidgetInterface)

 public:
  TControlPlugin(const TControlDescription& Description, TControlsCollection& Collection);

  QString name() const override;
  QString group() const override;
  QString toolTip() const override;
  QString whatsThis() const override;
  QString includeFile() const override;
  QIcon icon() const override;
  bool isContainer() const override;
  QWidget* createWidget(QWidget* Parent) override;
  bool isInitialized() const override;
  void initialize(QDesignerFormEditorInterface* Core) override;
  QString domXml() const override;

 private:
  const TControlDescription& FDescription;
  TControlsCollection& FCollection;
  bool FInitialized = false;
};

class TControlsCollection : public QObject, public QDesignerCustomWidgetCollectionInterface {
  Q_OBJECT
  Q_PLUGIN_METADATA(IID "org.qt-project.Qt.QDesignerCustomWidgetCollectionInterface")
  Q_INTERFACES(QDesignerCustomWidgetCollectionInterface)

 public:
  explicit TControlsCollection(QObject* Parent = nullptr);
  QList<QDesignerCustomWidgetInterface*> customWidgets() const override;

  // Puts the controls' property sheet in front of Designer's, once for both controls.
  void UsePropertySheets(QDesignerFormEditorInterface& Core);

 private:
  QList<QDesignerCustomWidgetInterface*> FPlugins;
  bool FSheetsInUse = false;
};

}  // namespace designer
