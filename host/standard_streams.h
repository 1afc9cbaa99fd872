#pragma once

/// Makes the standard streams safe for a program that runs for hours, before anything else opens a file:
///
/// - One that the program was started without is opened on the null device. Otherwise the next file opened
///   takes its number, such as the display's connection or a library being saved, and whatever a library
///   writes as a warning would land inside it.
/// - Output to a pipe or a terminal that nobody reads gives up on a message rather than waiting for room,
///   so that a warning cannot hold the thread that writes it, and every thread that waits for that one.
///   The pipe is opened afresh for this, so the programs that share it keep theirs as it was.
/// - Writing to a pipe whose reader has gone fails instead of ending the program.
void settleStandardStreams();
