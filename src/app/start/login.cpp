/*
 * Turns the command line into a database login and supplies the passwords and messages this needs.
 * ConnectWithLogin parses the arguments, fills gaps from the defaults, then looks for a missing
 * password in the environment and, in command mode, on standard input. What it has then decides
 * whether a first attempt is made without asking; after that command mode ends, and otherwise the
 * dialog repeats until a login succeeds, the user cancels or the database proves to be in use.
 * Creating an embedded database is a separate step that shares only the connection library.
 */
#include "start/login.h"

#include <termios.h>
#include <unistd.h>

#include <QTextStream>
#include <QtGlobal>
#include <cstdio>
#include <iostream>
#include <string>

#include "fb/createdb.h"
#include "start/optionparser.h"

namespace qor {

namespace {

// Present separates a missing option from an empty one: "db=" gives an empty string, no "db" gives
// nullopt, and value_or replaces only the latter. The cast holds because ParseProgramOptions
// registers nothing but TStringOption.
std::optional<QString> valueOf(const TOptionParser& parser, const char* name) {
  auto* option = static_cast<TStringOption*>(parser.OptionByName(QString::fromLatin1(name)));
  if (!option || !option->Present) return std::nullopt;
  return option->Value;
}

}  // namespace

TProgramOptions ParseProgramOptions(const QStringList& args) {
  TOptionParser parser(args);
  for (const char* name : {"db", "user", "pasw", "sm", "cmd"})
    parser.AddOption(std::make_unique<TStringOption>(QChar(), QString::fromLatin1(name), true, false));
  // Must come before Parse, which puts LongPrefix in front of each name: left at its default,
  // "user=x" would match nothing and land in Leftovers.
  parser.LongPrefix.clear();
  parser.Parse();
  TProgramOptions o;
  o.Database = valueOf(parser, "db");
  o.User = valueOf(parser, "user");
  o.Password = valueOf(parser, "pasw");
  o.SecurityMode = valueOf(parser, "sm");
  o.CommandFile = valueOf(parser, "cmd");
  o.Leftovers = parser.Leftovers;
  return o;
}

// Any colon decides: "localhost:plenno" is a server's, "/tmp/a.fdb" is embedded.
bool IsEmbeddedLocation(const QString& database) { return !database.contains(u':'); }

void CreateEmbeddedDatabase(const QString& database, const QString& user, bool forcedWrites) {
  vix::fb::ConnectParams params;
  params.database = database;
  if (!user.isEmpty()) params.user = user;
  params.forcedWrites = forcedWrites;
  vix::fb::createDatabase(params, vix::res::DatabaseScripts)->detach();
  QTextStream(stdout) << "Loodud uus andmebaas: " << database << "\n";
}

std::optional<QString> ReadPasswordFromStdin() {
  const bool terminal = ::isatty(STDIN_FILENO) == 1;
  termios saved{};
  if (terminal) {
    std::fputs("Parool: ", stderr);
    std::fflush(stderr);
    ::tcgetattr(STDIN_FILENO, &saved);
    termios quiet = saved;
    quiet.c_lflag &= ~static_cast<tcflag_t>(ECHO);
    ::tcsetattr(STDIN_FILENO, TCSANOW, &quiet);
  }
  std::string line;
  const bool read = static_cast<bool>(std::getline(std::cin, line));
  if (terminal) {
    ::tcsetattr(STDIN_FILENO, TCSANOW, &saved);
    std::fputs("\n", stderr);
  }
  // End of input with nothing read gives nullopt, while an empty line is a successful read and
  // gives an empty string. The terminal's settings are already restored on both paths.
  if (!read) return std::nullopt;
  if (!line.empty() && line.back() == '\r') line.pop_back();
  return QString::fromStdString(line);
}

TPasswordSources TPasswordSources::Program() {
  return {[] { return qEnvironmentVariable(PasswordEnvironmentVariable); }, ReadPasswordFromStdin};
}

// The two-argument arg() fills both places in one pass, so a "%2" inside the user name stays as it
// is; `error` is appended afterwards for the same reason.
QString LoginFailedText(const QString& user, const QString& database, const QString& error) {
  return QStringLiteral("Kasutaja \"%1\" sisenemine andmebaasi \"%2\" ebaõnnestus:\r\n").arg(user, database) + error;
}

QString LoginRefusalText(vix::opf::TConnectRefusal refusal) {
  switch (refusal) {
    case vix::opf::TConnectRefusal::Login:
      return QStringLiteral("Kasutajanimi või parool on vale.");
    case vix::opf::TConnectRefusal::NoServer:
      return QStringLiteral("Andmebaasi server ei vasta.");
    case vix::opf::TConnectRefusal::NoDatabase:
      return QStringLiteral("Andmebaasi ei leitud.");
    case vix::opf::TConnectRefusal::Server:
    case vix::opf::TConnectRefusal::Other:
      break;
  }
  return {};
}

QString ServerText(const QString& text) { return QStringLiteral("Serveri teade: ") + text; }

QString DatabaseInUseText(const QString& database) {
  return QStringLiteral("Andmebaas \"%1\" on kasutusel teises programmis. Sulge see programm ja proovi uuesti.")
      .arg(database);
}

vix::opf::IOPFDatabaseConnectionPtr ConnectWithLogin(const TConnectionFactory& make, const QStringList& args,
                                                     const TLoginDefaults& defaults, IStartUI& ui,
                                                     const TPasswordSources& passwords, const TCommandLog& log) {
  const TProgramOptions o = ParseProgramOptions(args);
  const QString database = o.Database.value_or(defaults.Database);
  QString user = o.User.value_or(defaults.User);
  QString password = o.Password.value_or(defaults.Password);
  // Tests for emptiness, not absence, so "pasw=" also falls through to the environment.
  if (password.isEmpty() && passwords.Environment) password = passwords.Environment();
  const bool commandMode = o.CommandMode();
  const bool embedded = IsEmbeddedLocation(database);
  // Standard input is read only when a password could still make an attempt possible: without a
  // user name none would follow, and an embedded location needs none.
  if (commandMode && password.isEmpty() && !user.isEmpty() && !embedded && passwords.StandardInput)
    password = passwords.StandardInput().value_or(QString());

  // One attempt; a failure is reported (a box, or the log in command mode) and answers null.
  bool inUse = false;
  // Captures by reference, so a later call uses the name and password the dialog left in these
  // variables. Each call makes a new connection object; a null one counts as the refusal Other
  // with an empty error.
  auto attempt = [&]() -> vix::opf::IOPFDatabaseConnectionPtr {
    vix::opf::IOPFDatabaseConnectionPtr conn = make(database);
    QString error;
    if (conn && conn->Connect(user, password, error, defaults.Role)) return conn;
    inUse = conn && conn->DatabaseInUse();
    const vix::opf::TConnectRefusal refusal = conn ? conn->Refusal() : vix::opf::TConnectRefusal::Other;
    const QString words = LoginRefusalText(refusal);
    QString text;
    if (inUse)
      text = DatabaseInUseText(database);
    else if (!words.isEmpty())
      text = LoginFailedText(user, database, words);
    else
      text = LoginFailedText(user, database, refusal == vix::opf::TConnectRefusal::Server ? ServerText(error) : error);
    if (commandMode) {
      if (log) log(text);
    } else {
      ui.ShowMessage(TStartMessageKind::Error, text);
    }
    // The server's own text of a refusal told in words, for whoever reads the log: after the
    // words, once, marked as the server's.
    if (!inUse && !words.isEmpty()) qWarning("%s", qUtf8Printable(ServerText(error)));
    return nullptr;
  };

  vix::opf::IOPFDatabaseConnectionPtr conn;
  // User "a" without a password is tried at once on "/tmp/a.fdb" but not on "localhost:plenno";
  // "sm=AD" is tried with whatever is there.
  const bool firstAttempt = o.SecurityAD() || (!user.isEmpty() && (!password.isEmpty() || embedded));
  if (firstAttempt) conn = attempt();
  if (inUse) return nullptr;
  // Without a dialog, a login refused with what the command line gave ends here: the dialog
  // could only ask for what was given.
  const bool given = !user.isEmpty() && (!password.isEmpty() || embedded);
  // firstAttempt without `given` happens with "sm=AD" and an incomplete login; outside command
  // mode that case still goes on to ExecuteLoginDialog.
  if (!conn && firstAttempt && given && !ui.HasLoginDialog()) return nullptr;
  if (commandMode) {
    // Logged only when nothing was tried, since a failed attempt has already written its own
    // message.
    if (!firstAttempt && log)
      log(QStringLiteral("Käsurežiimis on vaja kasutajanime (user=) ja parooli (pasw=, %1 või standardsisend)")
              .arg(QLatin1String(PasswordEnvironmentVariable)));
    return conn;
  }
  while (!conn) {
    password.clear();
    if (!ui.ExecuteLoginDialog(defaults.Caption, user, password)) return nullptr;
    // An incomplete entry costs no connection attempt; the dialog simply opens again.
    if (user.isEmpty() || password.isEmpty()) continue;
    conn = attempt();
    if (inUse) return nullptr;
  }
  return conn;
}

}  // namespace qor
