// The error a step raises for the application to show in its error box, such as a failed write
// of the settings file.
#pragma once

#include <QString>
#include <stdexcept>

namespace velloran {

class VelloranError : public std::runtime_error {
 public:
  explicit VelloranError(const QString& message) : std::runtime_error(message.toStdString()) {}
};

}  // namespace velloran
