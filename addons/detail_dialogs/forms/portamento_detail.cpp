#include "addons/detail_dialogs/forms/portamento_detail.h"

namespace {

using namespace detail;

constexpr QSize kSize(327, 244);

// clang-format off
Page portamentoPage()
{
    // Without a title: the first row stands at the top of the page.
    return {"tab0", "PORTAMENTO", {from(3, CardGrid(kSize).wholePage({}))}, {},
        {{{20, 24}, {1862, 1872}, "00kNormalCommon/", {
            {"Switch", "kNrmComQEDPortamentoSw"},
            {"Time", "kNrmComQEDPortamentoTime"},
            {"Time Mode", "kNrmComPortamentoMode"},
            {"Mode", "kNrmComQEDPortamentoMode"},
            {"Legato Slope", "kNrmComLegatoSlope"}}, {.width = 80}}}};
}
// clang-format on

} // namespace

PortamentoDetail::PortamentoDetail()
    : DetailDialog(staticMetaObject, "Portamento Detail", kSize, {portamentoPage()})
{}
