#pragma once
// JSON as a consumer reads it, compact or indented: Qt's parser, not the writer's own idea of it.
#include <QJsonDocument>
#include <QJsonArray>
#include <QJsonObject>
#include <gtest/gtest.h>

#include <string>

namespace json_testing {

// The object Text holds; an empty one, and a failure, when it holds none.
inline QJsonObject Parsed(const std::string& Text) {
  const QJsonDocument Document = QJsonDocument::fromJson(QByteArray::fromStdString(Text));
  EXPECT_TRUE(Document.isObject()) << Text;
  return Document.object();
}

}  // namespace json_testing
