// The text source over CSV files without schema.ini: the source opened as an import opens
// it and every value of every row read through its data set, as an importer's row pass
// reads them. Rows of a code, a name, a short code and a date (about 33 bytes), or of four
// fields of one to three characters (tiny:1, about 11 bytes).
//   - BM_ReadTextSource/rows:100000/tiny:0: the time of 100 000 rows;
//   - rows:600000/tiny:0 and rows:2000000/tiny:1: files of about 20 MB;
//   - picked:1: the query names two of the four columns, out of order.
// Each reports `peak_per_source_byte`: the most heap the run held beyond what it held
// before, per byte of the file (every allocation of the program counted: malloc and
// everything built on it). Goal: under 3, whatever the file's size.
#include <benchmark/benchmark.h>

#include <QFile>
#include <atomic>
#include <map>
#include <memory>

#include "exchange/importsource.h"
#include "support/size.h"
#include "support/testdb.h"

// -- Counting the heap ------------------------------------------------------------------------
//
// malloc and its kin of the C library, counted by usable size: the program's own
// definitions take the place of the library's for every caller (Qt's containers and
// operator new included). Not under the address sanitizer, which has its own.

#include <cstdlib>  // __GLIBC__

#if defined(__SANITIZE_ADDRESS__) || !defined(__GLIBC__)
#define VIX_COUNT_HEAP 0
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define VIX_COUNT_HEAP 0
#else
#define VIX_COUNT_HEAP 1
#endif
#else
#define VIX_COUNT_HEAP 1
#endif

namespace {

std::atomic<long long> heapNow{0};
std::atomic<long long> heapPeak{0};

}  // namespace

#if VIX_COUNT_HEAP
#include <malloc.h>

#include <cerrno>

extern "C" {
void* __libc_malloc(size_t size);
void* __libc_calloc(size_t count, size_t size);
void* __libc_realloc(void* block, size_t size);
void* __libc_memalign(size_t alignment, size_t size);
void __libc_free(void* block);
}

namespace {

void Add(long long bytes) {
  const long long now = heapNow.fetch_add(bytes, std::memory_order_relaxed) + bytes;
  long long peak = heapPeak.load(std::memory_order_relaxed);
  while (now > peak && !heapPeak.compare_exchange_weak(peak, now, std::memory_order_relaxed)) {
  }
}

void* Counted(void* block) {
  if (block) Add(static_cast<long long>(malloc_usable_size(block)));
  return block;
}

}  // namespace

extern "C" {
void* malloc(size_t size) { return Counted(__libc_malloc(size)); }
void* calloc(size_t count, size_t size) { return Counted(__libc_calloc(count, size)); }
void* memalign(size_t alignment, size_t size) { return Counted(__libc_memalign(alignment, size)); }
void* aligned_alloc(size_t alignment, size_t size) { return Counted(__libc_memalign(alignment, size)); }
void* valloc(size_t size) { return Counted(__libc_memalign(4096, size)); }
void* pvalloc(size_t size) { return Counted(__libc_memalign(4096, (size + 4095) / 4096 * 4096)); }
int posix_memalign(void** out, size_t alignment, size_t size) {
  void* block = __libc_memalign(alignment, size);
  if (!block) return ENOMEM;
  *out = Counted(block);
  return 0;
}
void free(void* block) {
  if (block) heapNow.fetch_sub(static_cast<long long>(malloc_usable_size(block)), std::memory_order_relaxed);
  __libc_free(block);
}
void* realloc(void* block, size_t size) {
  const long long before = block ? static_cast<long long>(malloc_usable_size(block)) : 0;
  void* moved = __libc_realloc(block, size);
  if (moved) {
    Add(static_cast<long long>(malloc_usable_size(moved)) - before);
  } else if (size == 0 && block) {
    heapNow.fetch_sub(before, std::memory_order_relaxed);
  }
  return moved;
}
}
#endif

namespace {

using namespace qor;

// The folder of "rivid.csv" with `rows` rows after the header, made once per size.
QString Folder(int rows, bool tiny) {
  static std::map<std::pair<int, bool>, std::unique_ptr<vix::test::TempDir>> folders;
  std::unique_ptr<vix::test::TempDir>& dir = folders[{rows, tiny}];
  if (!dir) {
    dir = std::make_unique<vix::test::TempDir>();
    QByteArray text = "Kood,Nimi,Liik,Kuupaev\r\n";
    text.reserve(rows * 40);
    for (int i = 0; i < rows; ++i)
      text +=
          (tiny ? QStringLiteral("%1,%2,x,%3\r\n").arg(i % 1000).arg(i % 7).arg(i % 97)
                : QStringLiteral("%1,Nimi %2,K%3,%4.03.2024\r\n").arg(100000 + i).arg(i).arg(i % 50).arg(i % 28 + 1))
              .toUtf8();
    QFile f(dir->file(QStringLiteral("rivid.csv")));
    if (!f.open(QIODevice::WriteOnly) || f.write(text) != text.size()) qFatal("cannot write the CSV file");
  }
  return dir->path();
}

void BM_ReadTextSource(benchmark::State& state) {
  const int rows = bench::Sized(static_cast<int>(state.range(0)), 100);
  const QString folder = Folder(rows, state.range(1) != 0);
  const qint64 bytes = QFile(folder + QStringLiteral("/rivid.csv")).size();
  const QString sql = state.range(2) != 0 ? QStringLiteral("SELECT Kuupaev, Kood FROM rivid.csv")
                                          : QStringLiteral("SELECT * FROM rivid.csv");
  long long peak = 0;
  for (auto _ : state) {
    const long long before = heapNow.load();
    heapPeak.store(before);
    {
      std::unique_ptr<TImportDataSet> data =
          OpenImportSource(QStringLiteral("Provider=Text;Data Source=") + folder, sql, folder, nullptr);
      qsizetype chars = 0;
      for (data->First(); !data->Eof(); data->Next())
        for (int c = 0; c < data->FieldCount(); ++c) chars += data->Field(c).AsString().size();
      benchmark::DoNotOptimize(chars);
      if (data->RecordCount() != rows) state.SkipWithError("rows missing");
    }
    peak = std::max(peak, heapPeak.load() - before);
  }
  state.SetItemsProcessed(state.iterations() * rows);
  state.SetBytesProcessed(state.iterations() * bytes);
#if VIX_COUNT_HEAP
  state.counters["peak_per_source_byte"] = static_cast<double>(peak) / static_cast<double>(bytes);
#endif
}
BENCHMARK(BM_ReadTextSource)
    ->ArgNames({"rows", "tiny", "picked"})
    ->Args({100000, 0, 0})
    ->Args({100000, 0, 1})
    ->Args({600000, 0, 0})
    ->Args({2000000, 1, 0})
    ->Unit(benchmark::kMillisecond);

}  // namespace
