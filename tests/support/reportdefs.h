#pragma once
#include <QStringList>
#include <memory>

#include "model/boreport.h"
#include "opf/dm.h"

// Reports made from definition texts for the report windows' tests.
namespace qor::test {

// A saved report "Proov" of the definition lines (UTF-8, joined with CR LF).
inline std::shared_ptr<TBONOXReport> NewReportOf(vix::opf::IOPF& dm, const QStringList& lines) {
  auto report = vix::opf::NewBOOf<TBONOXReport>(dm);
  report->Name.Set(QStringLiteral("Proov"));
  report->SetSetupData("\xEF\xBB\xBF" + lines.join(QStringLiteral("\r\n")).toUtf8());
  report->Save();
  return report;
}

// "Kõik tüübid": one parameter of each type with a control, in this order, and "Peidus" of
// requirement None (no control): Tekst (required, 10 characters), Mask, Arv (1..99, 5),
// ArvTyhi, Lipp (ticked), Objekt, Objektid (801, 803), Paev (required), Kuu, Valik (value 2),
// Muudetav (b), Mitu (0 and 2 of 0..2), Fail, Tase (crpkHStructFiltered), Linnuke (Checked,
// 7). The period is `dateFilter`.
inline QStringList AllParamTypes(const QString& dateFilter) {
  return {"[report]",
          "name=Kõik tüübid",
          "[query]",
          "kind=Custom",
          "dateFilter=" + dateFilter,
          "param=Tekst,Mask,Arv,ArvTyhi,Lipp,Objekt,Objektid,Paev,Kuu,Valik,Muudetav,Mitu,Fail,Tase,Peidus,Linnuke",
          "[Tekst]",
          "type=rptString",
          "label=&Tekst",
          "required=Required",
          "default=abc",
          "max=10",
          "hint=Vabatekst",
          "[Mask]",
          "type=rptString",
          "label=Mas&k",
          "mask=[0-9]+",
          "default=12",
          "[Arv]",
          "type=rptInteger",
          "label=&Arv",
          "min=1",
          "max=99",
          "default=5",
          "[ArvTyhi]",
          "type=rptInteger",
          "label=Tühi arv",
          "[Lipp]",
          "type=rptBoolean",
          "label=&Lipp",
          "default=1",
          "[Objekt]",
          "type=rptBO",
          "label=A&met",
          "BO=VIX_BO_Amet",
          "[Objektid]",
          "type=rptBOList",
          "label=Ame&tid",
          "BO=VIX_BO_Amet",
          "default=801,803",
          "[Paev]",
          "type=rptDate",
          "label=&Päev",
          "required=Required",
          "default=1",
          "[Kuu]",
          "type=rptMonth",
          "label=K&uu",
          "default=2",
          "[Valik]",
          "type=rptList",
          "label=&Valik",
          "items=Üks@1}{Kaks@2}{Kolm@3",
          "default=2",
          "[Muudetav]",
          "type=rptEditList",
          "label=&Muudetav",
          "items=A@a}{B@b",
          "default=b",
          "[Mitu]",
          "type=rptCheckList",
          "label=Mit&u",
          "items=Null@0}{Üks@1}{Kaks@2",
          "default=0,2",
          "[Fail]",
          "type=rptFileName",
          "label=&Fail",
          "items=Tekst|*.txt",
          "default=1",
          "[Tase]",
          "type=rptCustom",
          "label=Ta&sed",
          "items=crpkHStructFiltered",
          "[Peidus]",
          "type=rptString",
          "required=None",
          "[Linnuke]",
          "type=rptInteger",
          "label=Lin&nuke",
          "required=Checked",
          "default=7"};
}

}  // namespace qor::test
