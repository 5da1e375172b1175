#pragma once
// Row bookkeeping that lists and combos share.

#include "duilib/List.h"

namespace DuiLib {

// Gives the rows of a list or combo their indexes again, from the row at from on.
void ReindexListItems(const CContainerUI& owner, int from);
// A row just added at index: later rows move up, the selection index follows
// its row, and a row marked selected becomes the selection (without notification).
void AdoptListItem(CContainerUI& rows, IListOwnerUI& owner, int& curSel, int index);
// The selected look moves from row from to row to (either may be -1).
void MoveListSelection(const CContainerUI& owner, int from, int to);

}  // namespace DuiLib
