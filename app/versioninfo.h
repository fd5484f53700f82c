// The version record compiled into the executable: a few named text entries.
#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>

namespace velloran {

class VersionInfo {
 public:
  // The record in the application's resources; empty when the executable carries none.
  static VersionInfo FromResource(
      const QString& resourcePath = QStringLiteral(":/velloran/version"));
  // A record from its text: one "Name=Value" line per entry.
  static VersionInfo FromText(const QByteArray& text);

  // The entry's text, or empty text when the record has no such entry.
  QString Value(const QString& entry) const;

 private:
  QHash<QString, QString> entries_;
};

// The main window's caption: product name, "V", file version, ", ", copyright, " - ", website.
QString BuildCaption(const VersionInfo& record);

}  // namespace velloran
