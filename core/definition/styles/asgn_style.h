#pragma once

#include "core/definition/bytes.h"

#include <QString>

#include <map>
#include <optional>
#include <vector>

class CIniFileJob;
class CPlugInBoardBlk;

/// A table style: the range of its values, and which list holds its codes.
struct AS_INFO {
    int minimum = 0;
    int maximum = 0;
    int dataIndex = 0;
};

/// A list of codes. The value is the number of a code, and the device bytes are the code itself.
struct AS_DATA {
    int codeSize = 0;
    std::vector<Bytes> codes;
    std::map<Bytes, int> numberOfCode;
};

struct AssignTables {
    std::vector<AS_INFO> styles;
    std::vector<AS_DATA> data;
};

/// Reads the assign styles of a board file. Throws `DefinitionError`.
AssignTables readBoardAssignStyles(CIniFileJob& job);

/// The built-in packing rules. The result is as long as the input; bytes that a rule does not set are 0.
Bytes unpackDeviceBytes(int rule, ByteView device);
Bytes packValueBytes(int rule, ByteView value);

/// Converts between the device bytes that the module stores and value bytes (the value, big-endian, over
/// the parameter's size). Owned by the controller; read-only once loaded.
///
/// A style below 100 is a built-in packing rule, one from 100 a table of the definition. Conversions keep
/// the length; they fail for a code or value that a table lacks.
class CAsgnStyle {
public:
    static constexpr int kFirstTableStyle = 100;

    bool load(const QString& file, const CPlugInBoardBlk& boards);

    int count() const { return static_cast<int>(m_tables.styles.size()); }

    std::optional<Bytes> decode(int style, ByteView device) const;
    std::optional<Bytes> encode(int style, ByteView value) const;

    /// A parameter's limit as value bytes. A table style has its own limits and takes only the length.
    std::optional<Bytes> minBytes(int style, ByteView limit) const;
    std::optional<Bytes> maxBytes(int style, ByteView limit) const;

private:
    const AS_DATA* codesOf(int index) const;
    std::optional<Bytes> tableDecode(int index, ByteView device) const;
    std::optional<Bytes> tableEncode(int index, ByteView value) const;
    std::optional<Bytes> limitBytes(int style, ByteView limit, int AS_INFO::*tableLimit) const;

    AssignTables m_tables;
};
