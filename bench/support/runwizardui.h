#pragma once
// A wizard's windows for the benchmarks: its progress runs done at once without a window,
// its questions answered by `questions` (none set: a question raises), no pickers.
#include "lib/exception.h"
#include "opf/progress.h"
#include "opf/questions.h"
#include "views/wizards/wizardmodel.h"

namespace qor::bench {

struct TRunWizardUI final : IWizardUI {
  vix::opf::IUserQuestions* questions = nullptr;

  vix::opf::IUserQuestions& Questions() override {
    if (!questions) throw vix::Exception(QStringLiteral("no questions"));
    return *questions;
  }
  vix::opf::IBaseBO PickFromList(const vix::opf::IAnyBOList&) override { return nullptr; }
  vix::opf::IBaseBO PickBO(const vix::opf::TGUID&, const QString&) override { return nullptr; }
  vix::opf::IBaseBO PickFilter(const QString&, int) override { return nullptr; }
  bool AskFilterParams(vix::opf::TFilterParameterList&) override { return false; }
  IBOFilter BuildFilter(int) override { return nullptr; }
  bool RunWithProgress(const vix::opf::TProgressWork& work) override {
    vix::opf::TRunProgress progress;
    return progress.Execute(work);
  }
};

}  // namespace qor::bench
