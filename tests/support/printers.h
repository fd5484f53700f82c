// Readable test failure messages for Qt's string types.
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <ostream>

inline void PrintTo(const QString& text, std::ostream* out) { *out << '"' << text.toStdString() << '"'; }

inline void PrintTo(const QByteArray& bytes, std::ostream* out) {
  *out << '"' << bytes.toStdString() << '"';
}

inline void PrintTo(const QStringList& texts, std::ostream* out) {
  *out << '{';
  for (const QString& text : texts) *out << ' ' << '"' << text.toStdString() << '"';
  *out << " }";
}

inline void PrintTo(const QList<QByteArray>& list, std::ostream* out) {
  *out << '{';
  for (const QByteArray& bytes : list) *out << ' ' << '"' << bytes.toStdString() << '"';
  *out << " }";
}
