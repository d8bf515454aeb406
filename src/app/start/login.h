#pragma once
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

#include "opf/connection.h"
#include "start/startui.h"

// The program's command line and the database login.
namespace qor {

// The environment variable that gives the password when the command line does not.
inline constexpr char PasswordEnvironmentVariable[] = "PLENNO_PASSWORD";

// The command line as the login reads it: the options "db", "user", "pasw", "sm" and "cmd"
// (long names without prefix, any case, "name=value" or "name value"); arguments that
// name no option are kept in Leftovers.
struct TProgramOptions {
  std::optional<QString> Database, User, Password, SecurityMode, CommandFile;
  QStringList Leftovers;

  // "sm" given as "AD": the first login attempt is made even without user name and password.
  bool SecurityAD() const { return SecurityMode && *SecurityMode == QLatin1String("AD"); }
  // "cmd" given with a value that is not empty.
  bool CommandMode() const { return CommandFile && !CommandFile->isEmpty(); }
};
TProgramOptions ParseProgramOptions(const QStringList& args);

// True for a database location that the embedded engine opens (a path without "host:"),
// where no password is checked.
bool IsEmbeddedLocation(const QString& database);

// Makes the embedded database `database` with the program's structure, owned by `user`
// (empty: the engine's default), and prints "Loodud uus andmebaas: <database>" on standard
// output. vix::Exception when it cannot be made. `forcedWrites` false (a throw-away
// database of a test) writes it without waiting on the disk.
void CreateEmbeddedDatabase(const QString& database, const QString& user, bool forcedWrites = true);

// Makes an unconnected connection object for a database location.
using TConnectionFactory = std::function<vix::opf::IOPFDatabaseConnectionPtr(const QString& database)>;

// Where a password comes from when the command line has none: the environment (any mode;
// empty when not set) and, in command mode only, standard input (nullopt when nothing
// could be read).
struct TPasswordSources {
  std::function<QString()> Environment;
  std::function<std::optional<QString>()> StandardInput;
  // PasswordEnvironmentVariable and ReadPasswordFromStdin.
  static TPasswordSources Program();
};

// One line from standard input; on a terminal the prompt "Parool: " goes to standard
// error and the typed text is not echoed.
std::optional<QString> ReadPasswordFromStdin();

struct TLoginDefaults {
  QString Caption;   // the login dialog's caption (the connection's application title)
  QString Database;  // when "db" is not given
  QString User;
  QString Role;  // passed to Connect; empty: the user's granted role
  QString Password;
};

// "Kasutaja "<user>" sisenemine andmebaasi "<database>" ebaõnnestus:\r\n<error>".
QString LoginFailedText(const QString& user, const QString& database, const QString& error);
// The words of a refusal the user can mend, shown in place of the server's text:
// "Kasutajanimi või parool on vale." (Login), "Andmebaasi server ei vasta." (NoServer),
// "Andmebaasi ei leitud." (NoDatabase); empty for Server and Other, whose texts are shown
// (the server's marked as its own, ServerText).
QString LoginRefusalText(vix::opf::TConnectRefusal refusal);
// The database server's own text (in English) as the user reads it, marked as the server's:
// "Serveri teade: <text>".
QString ServerText(const QString& text);
// "Andmebaas "<database>" on kasutusel teises programmis. Sulge see programm ja proovi uuesti."
QString DatabaseInUseText(const QString& database);

// Logs in as the command line says, asking through the login dialog when it must. The
// first attempt is made without a dialog when "sm=AD" is given, or when a user name is
// known and either a password is known or the database is embedded. A failed attempt
// shows the failure (LoginFailedText; a refusal the user can mend in the words of
// LoginRefusalText, the server's own text then going to the log after it, qWarning, as
// ServerText; another refusal of the server in its text as ServerText) and then the dialog
// with the user name kept and the password empty, as often as the user tries; Cancel
// answers nullptr. Without a dialog (IStartUI::HasLoginDialog false) a failed attempt with
// the user name and password given (or a user name on an embedded database) ends the login:
// nullptr, nothing asked for. A database that another program holds
// (IOPFDatabaseConnection::DatabaseInUse) ends the login at once: its message
// (DatabaseInUseText) instead of the failure, no dialog, nullptr.
//
// Command mode (a non-empty "cmd") never calls `ui`: without a password it reads one from
// standard input, makes at most the one attempt, writes a failure to `log` and answers
// nullptr. No text shown or logged contains the password.
vix::opf::IOPFDatabaseConnectionPtr ConnectWithLogin(const TConnectionFactory& make, const QStringList& args,
                                                     const TLoginDefaults& defaults, IStartUI& ui,
                                                     const TPasswordSources& passwords, const TCommandLog& log);

}  // namespace qor
