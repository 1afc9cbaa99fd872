/*
 * Reads the column templates of library rows from a definition file and answers questions about
 * them by template and column number. `load` fills the table one section for each template, with
 * `readColumn` turning each entry into a column; the lookups then point into that table, so a new
 * load invalidates their results.
 */
#include "core/definition/voices/hdr.h"

#include "core/definition/reader/ini_file_job.h"

namespace {

LIBHDRDATA readColumn(const CIniFileJob& job, TokenWalk& tokens)
{
    LIBHDRDATA column;
    column.isText = tokens.nextTokenInt() != 0;
    // The length stands before the two addresses because both are read with it.
    column.addressLength = job.checkedCount(tokens.nextTokenInt());
    column.midiType = tokens.nextTokenInt();
    column.firstAddress = tokens.nextTokenBytes(column.addressLength);
    column.secondAddress = tokens.nextTokenBytes(column.addressLength);
    column.byteLength = job.checkedCount(tokens.nextTokenInt());
    // Narrowed to 16 bits with a sign, so 65535 in the file becomes -1.
    column.displayStyle = static_cast<std::int16_t>(tokens.nextTokenInt());
    if (tokens.atEnd())
        job.fail("a column is incomplete");
    // The name may hold separators of its own.
    column.name = definitionText(tokens.rest());
    return column;
}

} // namespace

bool CHdr::load(const QString& file)
{
    m_templates.clear();
    return tryLoad([&] {
        CIniFileJob job(file);
        m_templates = job.requireSections("LibHdrTplList", [&] {
            return job.requireEntries([&](TokenWalk& tokens) { return readColumn(job, tokens); });
        });
    });
}

int CHdr::columnCount(int templateNumber) const
{
    const LIBHDRINFO* columns = elementAt(m_templates, templateNumber);
    return columns ? static_cast<int>(columns->size()) : 0;
}

const LIBHDRDATA* CHdr::column(int templateNumber, int column) const
{
    const LIBHDRINFO* columns = elementAt(m_templates, templateNumber);
    return columns ? elementAt(*columns, column) : nullptr;
}
