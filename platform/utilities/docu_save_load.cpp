/*
 * Clears the modified flag after erasing, so that changes marked during the erasure do not remain.
 */
#include "platform/utilities/docu_save_load.h"

TDocuSaveLoad::~TDocuSaveLoad() = default;

void TDocuSaveLoad::discardCurrentDocument(int flags)
{
    DSL_eraseCurrentDocument(flags);
    setModified(false);
}
