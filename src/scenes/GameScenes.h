// The game's scenes and component types, registered once per program by every backend's main.
#pragma once

#include "engine/ComponentRegistry.h"
#include "engine/Engine.h"

namespace stall {

struct GameOptions {
  bool developerPanel = false;  // offered only when started with --dev
};

// Registers every component type a layout may name.
void RegisterGameComponents(ComponentRegistry& registry);
// Registers "StartScene" and "GameScene" on the engine and queues the game scene's files to be read
// in idle frames; the registry must outlive the engine.
void RegisterGameScenes(Engine& engine, const ComponentRegistry& registry, const GameOptions& options);

}  // namespace stall
