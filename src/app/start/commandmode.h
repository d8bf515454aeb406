#pragma once
#include <QString>
#include <functional>
#include <memory>

#include "start/startui.h"

// Command mode: the program runs one import setup file without any window and ends with
// the import's result as its exit code.
namespace qor {

class TDataMngrFireBirdUIB;

// Exit codes of the start and of command mode.
inline constexpr int ExitStartFailed = 4;        // no login, upgrade refused or failed, ...
inline constexpr int ExitStructureTooOld = 130;  // command mode on a structure older than required
inline constexpr int ExitNoSetupFile = 8;        // command mode: the setup file does not exist
inline constexpr int ExitImportFailed = 667;     // command mode: an exception escaped the import
// A stop signal (SIGTERM, SIGINT, SIGHUP: lib/stopsignals.h) ended the program, or in
// command mode the import: 128 + the signal's number (vix::lib::StopExitCode).

// Standard error's line when a stop signal closed the program: "Programm suleti signaali
// SIGTERM tõttu."
QString ProgramStoppedText(int signal);
// The line of command mode's log and standard error when a stop signal ended the import
// before its end: "Import katkestati signaali SIGTERM tõttu; andmebaasi ei salvestatud
// midagi."
QString ImportStoppedText(int signal);

// Runs one import described by a setup file and answers its result code (0 done, 32 no
// importer for the object kind, 64 the named plan is not found exactly once, 666 error
// during the import); the error of a failed run also goes to `log`. The program installs
// the import (exchange/importers.h) as it starts.
using TImportSetupFileRunner = std::function<int(
    const QString& setupFile, const std::shared_ptr<TDataMngrFireBirdUIB>& dm, const TCommandLog& log)>;

// Installs the runner for the whole program; an empty function removes it.
void InstallImportSetupFileRunner(TImportSetupFileRunner runner);

// The installed runner's answer. Without one raises vix::Exception "Seadistusfaili import
// ei ole veel programmi lisatud ("<file>").".
int RunImportSetupFile(const QString& setupFile, const std::shared_ptr<TDataMngrFireBirdUIB>& dm,
                       const TCommandLog& log);

// ExitNoSetupFile when `fileName` does not exist; otherwise RunImportSetupFile's answer,
// or ExitImportFailed when an exception escapes it (its message goes to `log`).
int RunCommandFile(const QString& fileName, const std::shared_ptr<TDataMngrFireBirdUIB>& dm, const TCommandLog& log);

}  // namespace qor
