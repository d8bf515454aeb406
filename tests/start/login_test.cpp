// The login decision with an injected connection and dialog: when the first attempt is
// made without a dialog, what a failure shows, how the dialog repeats, and that command
// mode never asks anything and never shows a password.
#include "start/login.h"

#include <gtest/gtest.h>

#include "recordingui.h"

namespace qor {
namespace {

// Runs ConnectWithLogin through a table of cases, each giving command-line arguments, password
// sources and scripted dialog answers. The factory handed to it builds a FakeConnection that
// appends each try to the row's attempts list, while RecordingUI collects dialogs and messages and
// a lambda collects log lines. After the call the three lists must equal the row's expected ones,
// order included. Rows that use kSecret as a password also check that it reaches neither the UI
// nor the log.
const QString kSecret = QStringLiteral("s3cr3t-Parool");

// A connection that accepts user "a" with password "b" and records each attempt as
// "<database>|<user>|<password>"; a database named kHeld is held by another program; any
// other failure is a refused login, with the server's own text.
const QString kHeld = QStringLiteral("/tmp/kasutusel.fdb");
class FakeConnection final : public vix::opf::IOPFDatabaseConnection {
 public:
  // The list is kept by reference so that the test can read it after the call; it must outlive the
  // connection.
  FakeConnection(QString database, QStringList& attempts) : database_(std::move(database)), attempts_(attempts) {}
  QString GetDatabaseName() const override { return database_; }
  QString GetCharacterSet() const override { return QStringLiteral("UTF8"); }
  QString GetPassword() const override { return {}; }
  QString GetUserName() const override { return {}; }
  QString GetRole() const override { return {}; }
  vix::opf::IBaseBO GetCurrentUser() override { return nullptr; }
  std::shared_ptr<vix::opf::IOPF> GetDataManager() override { return nullptr; }
  bool Connect(const QString& user, const QString& password, QString& error, const QString&) override {
    // Recorded before the outcome is decided, so failed tries count as attempts too.
    attempts_ << database_ + u'|' + user + u'|' + password;
    inUse_ = database_ == kHeld;
    if (inUse_) {
      // The expected message is DatabaseInUseText(kHeld), so a row fails if this raw text is shown
      // instead.
      error = QStringLiteral("I/O error during \"lock\" operation");
      return false;
    }
    // Cleared on each try, so a success after a refused login no longer reports Login.
    refused_ = false;
    // A colon in the name marks a server database, where the password must match. Without one any
    // password will do: "/tmp/x.fdb" with user "a" and an empty password connects.
    if (user == QLatin1String("a") && (password == QLatin1String("b") || !database_.contains(u':'))) return true;
    error = QStringLiteral("Your user name and password are not defined.");
    refused_ = true;
    return false;
  }
  void Disconnect() override {}
  bool DatabaseInUse() const override { return inUse_; }
  vix::opf::TConnectRefusal Refusal() const override {
    // A held database reports Other, because Connect returns before refused_ can become true.
    return refused_ ? vix::opf::TConnectRefusal::Login : vix::opf::TConnectRefusal::Other;
  }

 private:
  bool inUse_ = false;
  bool refused_ = false;
  QString database_;
  QStringList& attempts_;
};

// The expected failure as RecordingUI records it, with the kind "Error:" in front. The database
// name is fixed, so it fits only rows that log in to srv:plenno.
QString failed(const QString& user) {
  return QStringLiteral(
             "Error:Kasutaja \"%1\" sisenemine andmebaasi \"srv:plenno\" ebaõnnestus:\r\n"
             "Kasutajanimi või parool on vale.")
      .arg(user);
}

TEST(ConnectWithLogin, DecisionTable) {
  // The rows fill these fields by position, and several neighbours accept {}, so a field inserted
  // in the middle can shift values without a compile error.
  struct Case {
    const char* name;
    QStringList args;
    QString environment;                             // PLENNO_PASSWORD
    std::optional<QString> standardInput;            // command mode only
    std::deque<std::pair<QString, QString>> dialog;  // the dialog's answers, then Cancel
    QStringList attempts;
    QStringList calls;
    QStringList log;
    bool connected;
  };
  const QString requirement = QStringLiteral(
      "Käsurežiimis on vaja kasutajanime (user=) ja parooli (pasw=, PLENNO_PASSWORD või standardsisend)");
  // Drops the six characters of "Error:", since the command mode log receives the bare text.
  const QString cmdFailed = failed(QStringLiteral("a")).mid(6);
  const QString held = DatabaseInUseText(kHeld);
  const Case cases[] = {
      {"user and password: no dialog", {"user=a", "pasw=b"}, {}, {}, {}, {"srv:plenno|a|b"}, {}, {}, true},
      {"wrong password: the failure, then the dialog with the user kept",
       {"user=a", "pasw=" + kSecret},
       {},
       {},
       {{"a", "b"}},
       {"srv:plenno|a|" + kSecret, "srv:plenno|a|b"},
       {failed("a"), "dialog:a"},
       {},
       true},
      {"every failure shows the dialog again",
       {"user=a", "pasw=x"},
       {},
       {},
       {{"a", kSecret}, {"b", "b"}},
       {"srv:plenno|a|x", "srv:plenno|a|" + kSecret, "srv:plenno|b|b"},
       {failed("a"), "dialog:a", failed("a"), "dialog:a", failed("b"), "dialog:b"},
       {},
       false},
      {"sm=AD: one attempt with empty credentials",
       {"sm=AD"},
       {},
       {},
       {},
       {"srv:plenno||"},
       {failed(""), "dialog:"},
       {},
       false},
      {"an empty field shows the dialog again without an attempt",
       {"db=srv:plenno"},
       {},
       {},
       {{"a", ""}, {"", "b"}, {"a", "b"}},
       {"srv:plenno|a|b"},
       {"dialog:", "dialog:a", "dialog:"},
       {},
       true},
      {"the user alone: the dialog", {"user=a"}, {}, {}, {}, {}, {"dialog:a"}, {}, false},
      {"password from the environment", {"user=a"}, "b", {}, {}, {"srv:plenno|a|b"}, {}, {}, true},
      {"embedded: the user alone logs in", {"db=/tmp/x.fdb", "user=a"}, {}, {}, {}, {"/tmp/x.fdb|a|"}, {}, {}, true},
      {"a database another program holds: its message, then no dialog",
       {"db=" + kHeld, "user=a"},
       {},
       {},
       {{"a", "b"}},
       {kHeld + "|a|"},
       {"Error:" + held},
       {},
       false},
      {"held when the dialog's login is tried: no dialog again",
       {"db=" + kHeld},
       {},
       {},
       {{"a", "b"}, {"a", "b"}},
       {kHeld + "|a|b"},
       {"dialog:", "Error:" + held},
       {},
       false},
      {"command mode: a held database is logged",
       {"cmd=x.ini", "db=" + kHeld, "user=a"},
       {},
       {},
       {},
       {kHeld + "|a|"},
       {},
       {held},
       false},
      {"command mode: a failed attempt is the end",
       {"cmd=x.ini", "user=a", "pasw=" + kSecret},
       {},
       {},
       {{"a", "b"}},
       {"srv:plenno|a|" + kSecret},
       {},
       {cmdFailed},
       false},
      {"command mode: the password from standard input",
       {"cmd=x.ini", "user=a"},
       {},
       "b",
       {},
       {"srv:plenno|a|b"},
       {},
       {},
       true},
      {"command mode: the environment before standard input",
       {"cmd=x.ini", "user=a"},
       "b",
       "wrong",
       {},
       {"srv:plenno|a|b"},
       {},
       {},
       true},
      {"command mode without a user: no attempt, no dialog",
       {"cmd=x.ini"},
       {},
       "b",
       {{"a", "b"}},
       {},
       {},
       {requirement},
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QStringList attempts, log;
    test::RecordingUI ui;
    ui.Logins = c.dialog;
    TPasswordSources passwords{[&] { return c.environment; }, [&] { return c.standardInput; }};
    // Rows without db= use the srv:plenno given here. The result is declared after attempts and so
    // is destroyed before the list it refers to.
    const auto conn =
        ConnectWithLogin([&](const QString& db) { return std::make_shared<FakeConnection>(db, attempts); }, c.args,
                         {QStringLiteral("VIX Plenno"), QStringLiteral("srv:plenno"), {}, {}, {}}, ui, passwords,
                         [&](const QString& text) { log << text; });
    EXPECT_EQ(conn != nullptr, c.connected);
    EXPECT_EQ(attempts, c.attempts);
    // The exact match also shows that no further dialog opened: the held row scripts two logins,
    // yet only one "dialog:" is expected. RecordingUI adds " (password shown)" when the dialog is
    // handed a password, so a plain "dialog:a" after a wrong password means that the field started
    // empty.
    EXPECT_EQ(ui.Calls, c.calls);
    EXPECT_EQ(log, c.log);
    // The attempts are left out of this search because they hold the password on purpose.
    EXPECT_FALSE((ui.Calls + log).join(u'\n').contains(kSecret));
  }
}

}  // namespace
}  // namespace qor
