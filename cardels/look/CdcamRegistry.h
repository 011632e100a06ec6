#pragma once

class Cdcam;

// The registry of live Look modifiers. The first one registered installs
// the handler of the host's viewport-change notification; the last one
// leaving removes it.
void RegisterCdcam(Cdcam* look);
void UnregisterCdcam(Cdcam* look);
