/*
 * Turns a caught exception into text for the user and appends a failed work's error to the run's
 * lines.
 */
#include "opf/progress.h"

#include "lib/exception.h"

namespace vix::opf {

QString ExceptionMessage(const std::exception_ptr& error) {
  try {
    std::rethrow_exception(error);
  } catch (const vix::Exception& e) {
    return e.message();
  } catch (const std::exception& e) {
    return QString::fromUtf8(e.what());
  } catch (...) {
    return QStringLiteral("Tundmatu viga");
  }
}

bool TRunProgress::HandleError(const std::exception_ptr& error) {
  lines_.push_back(QStringLiteral("VIGA!"));
  lines_.push_back(ExceptionMessage(error));
  // True keeps RunWork from rethrowing, so Execute answers false instead.
  return true;
}

}  // namespace vix::opf
