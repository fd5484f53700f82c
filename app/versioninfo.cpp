// The version record compiled into the executable.
#include "app/versioninfo.h"

#include <QFile>

namespace velloran {

VersionInfo VersionInfo::FromResource(const QString& resourcePath) {
  QFile file(resourcePath);
  // A resource that cannot be opened yields an empty record, so every Value() is then empty text.
  if (!file.open(QIODevice::ReadOnly)) return {};
  return FromText(file.readAll());
}

VersionInfo VersionInfo::FromText(const QByteArray& text) {
  VersionInfo record;
  for (const QByteArray& line : text.split('\n')) {
    const qsizetype equals = line.indexOf('=');
    // Skips lines without '=' and lines that begin with it (no name); only the first '=' splits,
    // so "A=b=c" stores "b=c" under A.
    if (equals <= 0) continue;
    // insert replaces, so a repeated name keeps its last line's value.
    record.entries_.insert(QString::fromUtf8(line.left(equals).trimmed()),
                           QString::fromUtf8(line.mid(equals + 1).trimmed()));
  }
  return record;
}

QString VersionInfo::Value(const QString& entry) const { return entries_.value(entry); }

QString BuildCaption(const VersionInfo& record) {
  return record.Value(QStringLiteral("ProductName")) + QLatin1Char('V') +
         record.Value(QStringLiteral("FileVersion")) + QStringLiteral(", ") +
         record.Value(QStringLiteral("LegalCopyright")) + QStringLiteral(" - ") +
         record.Value(QStringLiteral("Website"));
}

}  // namespace velloran
