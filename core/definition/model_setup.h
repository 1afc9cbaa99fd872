#pragma once

#include "core/definition/bulk_engine.h"
#include "core/definition/control_surface.h"
#include "core/definition/library_file_interface.h"

#include <QString>

#include <functional>

/// What the definition model gets from whoever builds it. The parts of the core that lie above this folder
/// reach it only through these makers and call-backs.
struct ModelSetup {
    /// The folder of the main definition file; empty for `defaultDefinitionFolder()`.
    QString definitionFolder;

    /// Without it, every operation on library files and streams fails.
    LibraryFileMaker makeLibraryFile;

    /// Wakes whoever drains the change map. Called on the thread that queued a change, after the change
    /// mutex has been released. May be empty.
    std::function<void()> changeQueued;

    /// Without it nothing can be transferred.
    BulkEngineMaker makeBulkEngine = {};

    /// May be empty.
    ControlSurfaceMaker makeSurface = {};
    /// Whether the front hands the surface's manager its input, the bank table and new documents.
    bool remoteSupported = false;
};
