#pragma once
#include "platform/program/playingProgram.h"

// The server's programs and their streams, as every backend knows them.
using pulseProgram = playingProgram;
using pulsePlayingStream = playingStream;
