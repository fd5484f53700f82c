// Readable test failure messages for Qt's string types (bytes with line breaks and other odd
// bytes escaped) and for points, sizes and rectangles.
#pragma once

#include <QByteArray>
#include <QList>
#include <QRect>
#include <QString>
#include <QStringList>
#include <ostream>

// Shows at most the first 400 bytes, in quotes: printable ASCII as is, a quote or backslash behind
// a backslash, line breaks and tabs as \n, \r and \t, and every other byte as \x with two hex
// digits (byte 0xC3 prints as \xc3).
inline void PrintTo(const QByteArray& bytes, std::ostream* out) {
  constexpr qsizetype kShown = 400;
  *out << '"';
  for (const char c : bytes.left(kShown)) {
    if (c == '\n') {
      *out << "\\n";
    } else if (c == '\r') {
      *out << "\\r";
    } else if (c == '\t') {
      *out << "\\t";
    } else if (c == '"' || c == '\\') {
      *out << '\\' << c;
    } else if (c >= ' ' && c <= '~') {
      *out << c;
    } else {
      *out << "\\x" << QByteArray(1, c).toHex().constData();
    }
  }
  *out << (bytes.size() > kShown ? "\"..." : "\"");
  // A cut value ends in "... and then gives its full length: 1000 bytes print as the first 400,
  // then "... (1000 bytes).
  if (bytes.size() > kShown) *out << " (" << bytes.size() << " bytes)";
}

// Printed as its UTF-8 bytes, so a non-ASCII character shows as escapes (é as \xc3\xa9).
inline void PrintTo(const QString& text, std::ostream* out) { PrintTo(text.toUtf8(), out); }

// A list prints as { "a" "b" }, and an empty one as { }.
inline void PrintTo(const QStringList& texts, std::ostream* out) {
  *out << '{';
  for (const QString& text : texts) {
    *out << ' ';
    PrintTo(text, out);
  }
  *out << " }";
}

inline void PrintTo(const QList<QByteArray>& list, std::ostream* out) {
  *out << '{';
  for (const QByteArray& bytes : list) {
    *out << ' ';
    PrintTo(bytes, out);
  }
  *out << " }";
}

inline void PrintTo(const QPoint& point, std::ostream* out) {
  *out << '(' << point.x() << ", " << point.y() << ')';
}

inline void PrintTo(const QSize& size, std::ostream* out) {
  *out << size.width() << " x " << size.height();
}

// The top-left corner, then the size: (1, 2) 30 x 40.
inline void PrintTo(const QRect& rect, std::ostream* out) {
  PrintTo(rect.topLeft(), out);
  *out << ' ';
  PrintTo(rect.size(), out);
}
