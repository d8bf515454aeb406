#pragma once
#include <QString>

#include "opf/bo.h"
#include "opf/bolist.h"

// The picker the reference edits open: the program context's (shell/base/appcontext.h).
// The register pickers are a later part of the shell; until the context holds them, picking
// raises an error saying so.
namespace qor {

// The context's picker's answer: one object of `list` with `searchText` as the first search
// (the keys typed into the field that opens it reach the picker as keys, TChooserKeys),
// `disabled` (and everything below it in a hierarchy) not choosable and `preselected`
// focused; nullptr when the user cancelled. Without a picker raises vix::Exception
// "PickBOFromList: waits on the register pickers".
vix::opf::IBaseBO PickBOFromList(const vix::opf::IAnyBOList& list, const QString& searchText,
                                 const vix::opf::IBaseBO& disabled, const vix::opf::IBaseBO& preselected);

}  // namespace qor
