#pragma once

#include "contracts/editors.h"

#include <functional>
#include <ostream>
#include <string>
#include <vector>

class QWidget;

/// A window, and the place in the module of a voice that it can show.
struct TourStop {
    std::string name;
    EditorRef editor;
    int bank = 0;
    int voice = 0;
};

void PrintTo(const TourStop& stop, std::ostream* out);

/// Every window that edits parameters.
std::vector<TourStop> parameterWindows();

/// Every modal dialog that shows a form and waits for the user.
std::vector<TourStop> formDialogs();

/// Shows each of the window's tabs in turn and visits it with its title; a window without tabs once, with
/// an empty title.
void forEachTab(QWidget& window, const std::function<void(const QString& title)>& visit);
