#pragma once

class IClientServices;
class IMemAPI;

/// What the shell handed to the probe, an add-on without editors through which tests reach the core.
struct ProbeFindings {
    IMemAPI* core = nullptr;
    IClientServices* services = nullptr;
};

inline constexpr char kProbeSymbol[] = "vanto_probe_findings";
using ProbeFunction = const ProbeFindings* (*)();
