// Scene and prefab files (docs/scene-format.md): loading, checking and dumping.
#pragma once

#include "runtime/types.h"

#include <string>
#include <vector>

namespace quirk {

class SceneTree;

// Reads levels/build.json into the list of scene names.
bool loadBuildList(const std::string& levelsDir, std::vector<std::string>& out, std::string& error);
std::string sceneFilePath(const std::string& levelsDir, const std::string& sceneName);

// Builds the objects of a scene file as roots of the game, without attaching them (no
// hooks run). Errors go to ctx; returns false when the file cannot be read at all.
bool buildSceneFile(SceneTree& tree, const std::string& path, LoadContext& ctx,
                    std::vector<GameObject*>& roots);
// Builds one instance of a prefab below `parent` (or as a root), without attaching it.
GameObject* buildPrefabInstance(SceneTree& tree, const std::string& prefab, GameObject* parent,
                                LoadContext& ctx);

// The whole scene state, one entry per object in tree order.
json dumpScene(const SceneTree& tree);
json dumpObject(const GameObject& o);

// Parses JSON text; on failure `error` gives line and column.
bool parseJson(const std::string& text, json& out, std::string& error);

} // namespace quirk
