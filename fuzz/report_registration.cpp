#include <archive.h>
#include <archive_entry.h>

#include <QList>

#include "fuzzcheck.h"
#include "lib/exception.h"
#include "opf/progress.h"
#include "reports/noxreportmanager.h"
#include "support/programmem.h"

// Report registration: the input is a member list, parts separated by a NUL byte taken as
// name, content, name, content, ...; members whose name begins with "pkg/" go, without that
// prefix, into the zip member "p.vixrd". The members are written as a zip archive and
// registered into an in-memory catalogue; the input itself is registered as an archive of
// any format too. Registration succeeds or raises (the in-memory data manager runs no
// scripts); every report it answers as new is saved and named, and every item a report
// lists has a plain file name.
namespace {

using Members = QList<std::pair<QByteArray, QByteArray>>;

la_ssize_t Append(archive*, void* out, const void* buf, size_t n) {
  static_cast<QByteArray*>(out)->append(static_cast<const char*>(buf), static_cast<qsizetype>(n));
  return static_cast<la_ssize_t>(n);
}

QByteArray ZipOf(const Members& members) {
  QByteArray bytes;
  archive* a = archive_write_new();
  archive_write_set_format_zip(a);
  archive_write_open(a, &bytes, nullptr, Append, nullptr);
  for (const auto& [name, data] : members) {
    archive_entry* e = archive_entry_new();
    archive_entry_set_pathname(e, name.constData());
    archive_entry_set_filetype(e, AE_IFREG);
    archive_entry_set_perm(e, 0644);
    archive_entry_set_size(e, data.size());
    if (archive_write_header(a, e) == ARCHIVE_OK) archive_write_data(a, data.constData(), data.size());
    archive_entry_free(e);
  }
  archive_write_close(a);
  archive_write_free(a);
  return bytes;
}

void Register(const QByteArray& archiveBytes) {
  vix::opf::test::TMemDatabase db;
  auto dm = qor::test::ProgramDataManager(db);
  qor::TVIXNOXReportManager manager(dm);
  vix::opf::TLogProgress progress;
  vix::opf::IAnyBOList fresh;
  try {
    fresh = manager.RegisterReportsFromArchive(vix::lib::TArchiveFormat::Any, archiveBytes, QStringLiteral("fuzz"),
                                               &progress, vix::rep::TPostScriptRun::Unasked);
  } catch (const vix::Exception&) {
    return;
  }
  FUZZ_CHECK(fresh != nullptr);
  for (int i = 0; i < fresh->GetCount(); ++i) {
    auto report = std::dynamic_pointer_cast<vix::rep::TBOReport>(fresh->GetItem(i));
    FUZZ_CHECK(report && report->GetID() != 0 && !report->Name().isEmpty());
    for (int j = 0; j < report->ItemCount(); ++j) FUZZ_CHECK(vix::rep::IsPlainFileName(report->ItemAt(j)->Name()));
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const QByteArray input = vix::fuzz::Bytes(data, size);
  const QList<QByteArray> parts = input.split('\0');
  Members outer, package;
  for (qsizetype i = 0; i + 1 < parts.size() && i < 64; i += 2) {
    if (parts[i].startsWith("pkg/")) {
      if (package.isEmpty()) outer.append({"p.vixrd", QByteArray()});
      package.append({parts[i].mid(4), parts[i + 1]});
    } else {
      outer.append({parts[i], parts[i + 1]});
    }
  }
  for (auto& [name, bytes] : outer)
    if (name == "p.vixrd") bytes = ZipOf(package);
  Register(ZipOf(outer));
  Register(input);
  return 0;
}
