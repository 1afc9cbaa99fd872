#pragma once

/// How long the module may take to begin an answer, to an identity request or to a dump request.
constexpr int kAnswerTimeoutMs = 4000;

/// The shortest send interval for a module that has not answered the identity request.
constexpr int kCautiousIntervalMs = 15;
