#pragma once
#include <QString>
#include <functional>

#include "opf/bo.h"
#include "opf/bolist.h"

// The picker the reference edits open. The register pickers are a later part of the shell;
// until they install themselves here, picking raises an error saying so.
namespace qor {

// Chooses one object of `list` with `searchText` as the first search, `disabled` (and
// everything below it in a hierarchy) not choosable and `preselected` focused; nullptr
// when the user cancelled.
using TPickBOFromList =
    std::function<vix::opf::IBaseBO(const vix::opf::IAnyBOList& list, const QString& searchText,
                                    const vix::opf::IBaseBO& disabled, const vix::opf::IBaseBO& preselected)>;

// The installed picker (empty until the pickers install one; tests install their own).
TPickBOFromList& PickBOFromListHook();

// The installed picker's answer. Without one raises vix::Exception "PickBOFromList: waits
// on the register pickers".
vix::opf::IBaseBO PickBOFromList(const vix::opf::IAnyBOList& list, const QString& searchText,
                                 const vix::opf::IBaseBO& disabled, const vix::opf::IBaseBO& preselected);

}  // namespace qor
