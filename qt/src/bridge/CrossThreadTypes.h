// The types that travel in queued signals from the engine's threads, registered under the names
// the signals use. The program and the tests' main call it once, before anything connects.
#pragma once

void registerCrossThreadTypes();
