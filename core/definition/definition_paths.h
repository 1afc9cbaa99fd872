#pragma once

#include <QString>

/// The absolute folder of the core library's file, without a final slash.
QString coreLibraryFolder();

/// The folder that VANTO_DEFINITIONS names, else "VTEDITOR/VANTO-ZEPHQZ" below the core library's.
QString defaultDefinitionFolder();

/// The folder made absolute, with a final slash.
QString absoluteDefinitionFolder(const QString& folder);

/// The main definition file in a folder that absoluteDefinitionFolder() gave.
QString mainDefinitionFile(const QString& absoluteFolder);

/// Where the preset store is written: in the definition folder, or in the user's data folder when that is
/// read-only.
QString presetStoreToWrite(const QString& definitionFolder);

/// The same, but until the user has a store of their own, one installed with the definition counts.
QString presetStoreToRead(const QString& definitionFolder);
