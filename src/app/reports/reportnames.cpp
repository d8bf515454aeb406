#include "reports/reportnames.h"

#include <array>

#include "opf/text.h"

namespace qor {

namespace {

constexpr std::array<TReportName, 23> kBOKinds{{
    {u"Isik", 1},      {u"Tooleping", 2},     {u"LepinguLisa", 3}, {u"Amet", 4},       {u"Allyksus", 5},
    {u"Tasuliik", 6},  {u"AnalKood", 21},     {u"Filter", 0},      {u"Tooliik", 7},    {u"Graafik", 8},
    {u"GrPlaan", 12},  {u"NormHMeetod", 16},  {u"TooHMeetod", 18}, {u"TooHLiik", 23},  {u"Piirang", 49},
    {u"Roll", 30},     {u"LisatasuLiik", 28}, {u"Lisatasu", 29},   {u"AnalKlass", 31}, {u"Calculate", 25},
    {u"Kalender", 15}, {u"Grupeering", 43},   {u"Kasutaja", 24},
}};

constexpr std::array<TReportName, 10> kCalcHandles{{
    {u"TooH", 1},
    {u"NormH", 2},
    {u"YleH", 3},
    {u"PYHSKA", 4},
    {u"PYHSKL", 5},
    {u"PerYH", 6},
    {u"LuusH", 7},
    {u"PyhaH", 8},
    {u"PlaanH", 9},
    {u"LisaTasu", 10},
}};

std::optional<int> Lookup(const QString& name, QStringView prefix, std::span<const TReportName> table) {
  if (!vix::opf::sameTextAscii(name.left(prefix.size()), prefix.toString())) return std::nullopt;
  const QString suffix = name.mid(prefix.size());
  for (const TReportName& n : table)
    if (vix::opf::sameTextAscii(suffix, n.Suffix.toString())) return n.Value;
  return std::nullopt;
}

}  // namespace

std::span<const TReportName> BOKindNames() { return kBOKinds; }
std::span<const TReportName> CalcHandleNames() { return kCalcHandles; }

std::optional<int> BOKindClassID(const QString& name) { return Lookup(name, BOKindPrefix, kBOKinds); }
std::optional<int> CalcHandleID(const QString& name) { return Lookup(name, CalcHandlePrefix, kCalcHandles); }

}  // namespace qor
