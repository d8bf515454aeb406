#include "shell/base/appcontext.h"

#include <QApplication>
#include <QDate>
#include <QDesktopServices>
#include <QSysInfo>
#include <QTextStream>
#include <QUrl>

#include "lib/exception.h"
#include "lib/intdate.h"
#include "lib/stopsignals.h"
#include "shell/kit/msgboxquestions.h"
#include "shell/kit/stocktexts.h"

namespace qor {

namespace {

const TAppContext*& Installed() {
  static const TAppContext* installed = nullptr;
  return installed;
}

const TSessionContext*& InstalledSession() {
  static const TSessionContext* installed = nullptr;
  return installed;
}

}  // namespace

const TAppContext& AppContext() {
  static const TAppContext empty;
  const TAppContext* installed = Installed();
  return installed ? *installed : empty;
}

TAppContextScope::TAppContextScope(const TAppContext& context) {
  if (Installed())
    throw vix::Exception(QStringLiteral("TAppContextScope: the windows' program context is installed already"));
  Installed() = &context;
}

TAppContextScope::~TAppContextScope() { Installed() = nullptr; }

const TSessionContext& Session() {
  static const TSessionContext empty;
  const TSessionContext* installed = InstalledSession();
  return installed ? *installed : empty;
}

TSessionScope::TSessionScope(const TSessionContext& session) {
  if (InstalledSession()) throw vix::Exception(QStringLiteral("TSessionScope: a session is installed already"));
  InstalledSession() = &session;
}

TSessionScope::~TSessionScope() { InstalledSession() = nullptr; }

IAutoCompleteGraafik* GlobalAutoComplete() { return Session().AutoComplete.get(); }

vix::TIntDate WindowToday() {
  const auto& today = AppContext().Today;
  return today ? today() : vix::lib::FromQDate(QDate::currentDate());
}

vix::opf::IUserQuestions& WindowQuestions() {
  static TMessageBoxQuestions boxes;
  const auto& q = AppContext().Questions;
  return q ? *q : static_cast<vix::opf::IUserQuestions&>(boxes);
}

void ShowClosingError(const QString& text, int closeAfterMs) {
  QTextStream(stderr) << text << "\n";
  if (vix::lib::StopSignal() != 0) return;
  if (const auto& q = AppContext().Questions) {
    q->Error(text);
    return;
  }
  ShowMessageBox(AskingWindow(), QMessageBox::Critical, QApplication::applicationDisplayName(), text, QMessageBox::Ok,
                 QMessageBox::NoButton, closeAfterMs);
}

void ClosingStep(const std::function<void()>& step) {
  try {
    step();
  } catch (const vix::Exception& e) {
    ShowClosingError(e.message());
  }
}

bool OpenDocumentWith(const TAppContext& context, const QString& path) {
  return context.OpenDocument ? context.OpenDocument(path) : QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

void RaiseNotInProgramYet(const QString& what) {
  throw vix::Exception(QStringLiteral("%1 ei ole veel programmi lisatud.").arg(what));
}

std::shared_ptr<vix::lib::ISetupStore> WindowsSetupStore(vix::lib::ISetupStore& userStore) {
  QString host = QSysInfo::machineHostName();
  if (host.isEmpty()) host = QStringLiteral("nemo");
  return userStore.GetSubStore(QStringLiteral("GUI.") + host);
}

}  // namespace qor
