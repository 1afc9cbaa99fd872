#include "addons/detail_dialogs/forms/portamento_detail.h"

namespace {

using namespace detail;

constexpr QSize kSize(327, 244);

// clang-format off
Page portamentoPage()
{
    return {"tab0", "PORTAMENTO", {CardGrid(kSize).wholePage("Portamento and Legato")}, {},
        {{slotAt(0, 0), {1862, 1872}, "00kNormalCommon/", {
            {"Switch", "kNrmComQEDPortamentoSw"},
            {"Time", "kNrmComQEDPortamentoTime"},
            {"Time Mode", "kNrmComPortamentoMode"},
            {"Mode", "kNrmComQEDPortamentoMode"},
            {"Legato Slope", "kNrmComLegatoSlope"}}}}};
}
// clang-format on

} // namespace

PortamentoDetail::PortamentoDetail()
    : DetailDialog(staticMetaObject, "Portamento Detail", kSize, {portamentoPage()})
{}
