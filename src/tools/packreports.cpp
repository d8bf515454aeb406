// Packs the folder of the program's report archive into a 7z archive at build time:
//   packreports <folder> <archive.7z>
// A file directly in the folder becomes a member of its name; a subfolder named "X.vixrd"
// becomes the member "X.vixrd", a zip archive of that subfolder's files. Names beginning
// with "." are left out. Members are written in name order with a fixed time, so the same
// folder always gives the same bytes. Any other subfolder, or a subfolder inside a package,
// is an error. Exit code 0 when the archive was written, 1 otherwise (with a message).
#include <archive.h>
#include <archive_entry.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace {

namespace fs = std::filesystem;

using Bytes = std::vector<char>;
using Members = std::vector<std::pair<std::string, Bytes>>;

Bytes ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + path.string());
  return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

bool EndsWithNoCase(const std::string& s, const std::string& tail) {
  if (s.size() < tail.size()) return false;
  return std::equal(tail.rbegin(), tail.rend(), s.rbegin(),
                    [](char a, char b) { return std::tolower(static_cast<unsigned char>(a)) == b; });
}

// The visible entries of a folder, in name order.
std::vector<fs::directory_entry> Entries(const fs::path& folder) {
  std::vector<fs::directory_entry> out;
  for (const auto& e : fs::directory_iterator(folder))
    if (e.path().filename().string().front() != '.') out.push_back(e);
  std::sort(out.begin(), out.end(),
            [](const auto& a, const auto& b) { return a.path().filename() < b.path().filename(); });
  return out;
}

struct Writer {
  archive* a = archive_write_new();
  ~Writer() { archive_write_free(a); }
  void Check(int r, const std::string& what) const {
    if (r != ARCHIVE_OK) {
      const char* msg = archive_error_string(a);
      throw std::runtime_error(what + ": " + (msg ? msg : "libarchive error"));
    }
  }
  void Add(const std::string& name, const Bytes& data) {
    archive_entry* e = archive_entry_new();
    archive_entry_set_pathname(e, name.c_str());
    archive_entry_set_filetype(e, AE_IFREG);
    archive_entry_set_perm(e, 0644);
    archive_entry_set_size(e, static_cast<la_int64_t>(data.size()));
    archive_entry_set_mtime(e, 0, 0);
    const int r = archive_write_header(a, e);
    archive_entry_free(e);
    Check(r, name);
    if (!data.empty() && archive_write_data(a, data.data(), data.size()) != static_cast<la_ssize_t>(data.size()))
      Check(ARCHIVE_FATAL, name);
  }
};

la_ssize_t AppendBytes(archive*, void* out, const void* buf, size_t n) {
  auto* bytes = static_cast<Bytes*>(out);
  bytes->insert(bytes->end(), static_cast<const char*>(buf), static_cast<const char*>(buf) + n);
  return static_cast<la_ssize_t>(n);
}

Bytes ZipOf(const fs::path& folder) {
  Bytes zip;
  Writer w;
  w.Check(archive_write_set_format_zip(w.a), folder.string());
  w.Check(archive_write_open(w.a, &zip, nullptr, AppendBytes, nullptr), folder.string());
  for (const auto& e : Entries(folder)) {
    if (!e.is_regular_file()) throw std::runtime_error(e.path().string() + ": a report package holds files only");
    w.Add(e.path().filename().string(), ReadFile(e.path()));
  }
  w.Check(archive_write_close(w.a), folder.string());
  return zip;
}

Members Collect(const fs::path& folder) {
  Members members;
  for (const auto& e : Entries(folder)) {
    const std::string name = e.path().filename().string();
    if (e.is_regular_file())
      members.emplace_back(name, ReadFile(e.path()));
    else if (e.is_directory() && EndsWithNoCase(name, ".vixrd"))
      members.emplace_back(name, ZipOf(e.path()));
    else
      throw std::runtime_error(e.path().string() + ": only files and folders named X.vixrd belong here");
  }
  return members;
}

void Write7z(const fs::path& out, const Members& members) {
  const fs::path tmp = out.string() + ".tmp";
  {
    Writer w;
    w.Check(archive_write_set_format_7zip(w.a), out.string());
    w.Check(archive_write_open_filename(w.a, tmp.string().c_str()), tmp.string());
    for (const auto& [name, data] : members) w.Add(name, data);
    w.Check(archive_write_close(w.a), out.string());
  }
  fs::rename(tmp, out);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: packreports <folder> <archive.7z>\n");
    return 1;
  }
  try {
    Write7z(argv[2], Collect(argv[1]));
  } catch (const std::exception& e) {
    std::fprintf(stderr, "packreports: %s\n", e.what());
    return 1;
  }
  return 0;
}
