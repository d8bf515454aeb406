#pragma once
#include "opf/questions.h"

class QWidget;

namespace qor {

// Questions and messages as modal message boxes over the active window.
class TMessageBoxQuestions final : public vix::opf::IUserQuestions {
 public:
  bool Confirm(const QString& text) override;
  bool ConfirmDefaultNo(const QString& text) override;
  void Message(const QString& text) override;
  void Error(const QString& text) override;
};

}  // namespace qor
