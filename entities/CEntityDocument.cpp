/*
 * Looks up one of the drawing's own line types by its number in the pattern table.
 */
#include "entities/CEntityDocument.h"

const CLinePattern* CEntityDocument::FindLinePattern(int id) const {
    return m_linePatterns.Find(id);
}
