/*
 * Looks up a message in the installed Qt catalogue under the context "tavrin".
 */
#include "startup/Translation.h"

#include <QCoreApplication>
#include <QString>

namespace startup {

std::string Translate(const char* Source) {
  // With no translation installed, Qt returns Source itself; toStdString gives UTF-8.
  return QCoreApplication::translate("tavrin", Source).toStdString();
}

}  // namespace startup
