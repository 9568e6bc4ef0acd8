/*
 * Plays clips on two body parts, each with its own node of statuses, callbacks, bundle and clip
 * counts. Callers write statuses and the aim angle into cache fields; ApplyAnimation commits the
 * differences and either runs the part's apply callback or swaps just the aim mix. PreLoadAni
 * loads the bundle named by the filter callback, and PlayBlendAni plays nothing until that load is
 * marked finished. InitAniController comes first, since it creates the nodes that other calls look
 * up. Update drives the timers that take unused clips off the animation component.
 */
#include "player/anim/ani_controller.h"

#include <cmath>

#include "core/common/game_value.h"
#include "core/log/debug_ex.h"
#include "engine/math/math.h"
#include "engine/platform/time.h"
#include "engine/scene/transform.h"
#include "resources/loaders/ani_loader.h"

namespace Korvane::Qev::Logic::Player::Ani {

using Common::DebugEx;
using Common::GameValue;
using Loader::AniLoader;

namespace {

// The parts that can get a node, in the order they are set up and preloaded; the load and unload
// paths handle just these two.
constexpr AniBodyPart kParts[] = {AniBodyPart::Base, AniBodyPart::Addtive};
constexpr float kWeightDecimals = 1000;

std::string PartName(AniBodyPart part) { return Common::ToString(part); }

/// The path of bone below root as the clip states address it; empty when bone is not below root.
std::string PathBelow(const Engine::Transform& root, const Engine::Transform& bone) {
    std::string path;
    for (const Engine::Transform* t = &bone; t != &root; t = t->Parent()) {
        // Running past the top means bone is not below root. A bone equal to root gives an empty
        // path as well.
        if (!t) return {};
        // Names are put in front while climbing: for Chest under Spine under root, "Chest" becomes
        // "Spine/Chest"; root's own name is left out.
        path = path.empty() ? t->Owner().Name() : t->Owner().Name() + "/" + path;
    }
    return path;
}

}  // namespace

// Timers and clip references.

void AniController::TimerPack::OnUpdate(float dt) {
    if (m_isFinish) return;
    // The test comes before the addition, so the timer finishes one update after passing its
    // target: with target 1 and steps of 0.4 it reaches 1.2 on the third call and finishes on the
    // fourth.
    if (m_nTimeCount > m_nTargetTime)
        m_isFinish = true;
    else
        m_nTimeCount += dt;
}

void AniController::RefCtrl::InitAniListCtrl(const std::optional<Common::AnimationCell>& aniCell) {
    if (!aniCell || !aniCell->Ani()) {
        DebugEx::LogError("AniController RefCtrl InitAniListCtrl, m_AniCell can not be null.");
        return;
    }
    m_AniCell = aniCell;
}

void AniController::RefCtrl::AddClip(const std::string& strBundleName, const std::string& strClipName) {
    if (strBundleName.empty()) return;
    // Counts are keyed by clip name alone, so a counted name is not looked up in strBundleName
    // again; the counts must be emptied before a node changes bundles, as PreLoadAniSync does.
    if (const auto counted = m_dicRef.find(strClipName); counted != m_dicRef.end()) {
        ++counted->second;
        return;
    }
    Engine::AnimationClip* clip = AniLoader::Instance().GetClip(strBundleName, strClipName);
    if (!clip) {
        DebugEx::LogError(
            "AniController AppendClipToAniCom, GetClip can not be null. " + strBundleName + "  " + strClipName,
            kCodeGetClip);
        return;
    }
    // A name is in m_dicRef or in m_dicDelayRemove, never in both; taking it back from removal
    // skips adding the clip a second time.
    if (const auto delayed = m_dicDelayRemove.find(strClipName); delayed != m_dicDelayRemove.end())
        m_dicDelayRemove.erase(delayed);  // still on the animation component
    else if (!m_AniCell)
        DebugEx::LogError("AnimationListController AddClip, m_AniCell can not be null.");
    else
        m_AniCell->AddClip(clip, strClipName);
    m_dicRef.emplace(strClipName, 1);
}

void AniController::RefCtrl::RemoveClip(const std::string& strClipName, bool isImmediately) {
    // Ignores the count: the clip goes even while other users still hold it.
    if (isImmediately) {
        if (m_AniCell) m_AniCell->DestroyClip(strClipName);
        if (const auto it = m_dicRef.find(strClipName); it != m_dicRef.end()) m_dicRef.erase(it);
        if (const auto it = m_dicDelayRemove.find(strClipName); it != m_dicDelayRemove.end())
            m_dicDelayRemove.erase(it);
        return;
    }
    const auto counted = m_dicRef.find(strClipName);
    if (counted == m_dicRef.end()) return;
    // With a count of 2 the first call leaves 1 and returns; the second reaches 0 and starts the
    // removal timer, and the clip stays on the component until that runs out.
    if (--counted->second > 0) return;
    m_dicRef.erase(counted);
    m_dicDelayRemove.insert_or_assign(strClipName, TimerPack(kDelayRemoveTime));
}

void AniController::RefCtrl::OnUpdate(float dt) {
    if (m_dicDelayRemove.empty()) return;
    // Finished names are collected first, because erasing from the map inside the loop would
    // invalidate its iterator.
    m_listTempDelayRemove.clear();
    for (auto& [name, timer] : m_dicDelayRemove) {
        timer.OnUpdate(dt);
        if (timer.IsFinish()) m_listTempDelayRemove.push_back(name);
    }
    for (const std::string& name : m_listTempDelayRemove) {
        if (m_AniCell && m_AniCell->Ani() && !m_AniCell->Ani()->GetClip(name))
            DebugEx::LogError("AnimationListController OnCallBackDelayTimeRmove, GetClip " + name + ", is null");
        else if (m_AniCell)
            m_AniCell->DestroyClip(name);
        m_dicDelayRemove.erase(m_dicDelayRemove.find(name));
    }
}

void AniController::RefCtrl::ReleaseAllClips() {
    if (!m_AniCell) {
        DebugEx::LogError("AniController RefCtrl ReleaseAniListCtrl, m_AniCell can not be null.");
        return;
    }
    // Both maps are needed: clips waiting for removal have no count but are still on the
    // component.
    for (const auto& [name, count] : m_dicRef) m_AniCell->DestroyClip(name);
    for (const auto& [name, timer] : m_dicDelayRemove) m_AniCell->DestroyClip(name);
    m_dicRef.clear();
    m_dicDelayRemove.clear();
}

std::int32_t AniController::RefCtrl::RefCount(std::string_view clip) const {
    const auto it = m_dicRef.find(clip);
    return it == m_dicRef.end() ? 0 : it->second;
}

// The playing clip and its aim mix.

AniController::AniStateInfo::AniStateInfo(std::string name, Engine::WrapMode wrapMode, AniBodyPart part)
    : m_eWrapMode(wrapMode), m_AniBodyPart(part), m_strBaseAniName(std::move(name)) {
    ChangeAOEAngle(0);
}

AniController::AniStateInfo::AniStateInfo(std::string name, Engine::WrapMode wrapMode, AniBodyPart part, float angle)
    : m_eWrapMode(wrapMode), m_AniBodyPart(part), m_strBaseAniName(std::move(name)), m_isNeedAOE(true) {
    ChangeAOEAngle(angle);
}

// Picks the aim clip and its weight from the angle. From 0 to kAimDownMax the down clip gains
// weight from 0 upwards; from kAimUpMin the up clip starts at weight 1 and loses it as the angle
// approaches kAimFull.
void AniController::AniStateInfo::ChangeAOEAngle(float angle) {
    m_nAOEAngle = angle;
    if (m_AniBodyPart != AniBodyPart::Addtive || !m_isNeedAOE) return;
    float weight = 0;
    if (angle >= 0 && angle <= kAimDownMax) {
        m_strMixAniName = m_strBaseAniName + std::string(GameValue::ANI_AOE_SUFFIX_DOWN);
        weight = angle / kAimRange;
    } else if (angle >= kAimUpMin && angle < kAimFull) {
        m_strMixAniName = m_strBaseAniName + std::string(GameValue::ANI_AOE_SUFFIX_UP);
        weight = 1 - (angle - kAimUpMin) / kAimRange;
    } else {
        // Outside both ranges name and weight stay as they were, so a newly built info has no mix
        // clip there.
        return;
    }
    // Rounds to three decimals: 0.33333 becomes 333.33, then 333, then 0.333.
    m_nMixAniWeight = Engine::Math::RoundHalfEven(weight * kWeightDecimals) / kWeightDecimals;
}

// Set-up and status.

AniController::AniInfoNode* AniController::FindNode(AniBodyPart abp) {
    const auto it = m_dicAniInfoNode.find(abp);
    return it == m_dicAniInfoNode.end() ? nullptr : &it->second;
}

const AniController::AniInfoNode* AniController::FindNode(AniBodyPart abp) const {
    const auto it = m_dicAniInfoNode.find(abp);
    return it == m_dicAniInfoNode.end() ? nullptr : &it->second;
}

const AniController::AniInfoNode* AniController::InfoNode(AniBodyPart abp) const { return FindNode(abp); }

// Points into the node's optional, so it is valid only until the next clip change resets or
// rebuilds that state.
const AniController::AniStateInfo* AniController::CurAniStateInfo(AniBodyPart abp) const {
    const AniInfoNode* node = FindNode(abp);
    return node && node->m_AniStateInfoName ? &*node->m_AniStateInfoName : nullptr;
}

void AniController::InitAniController(PlayerBone* playerBone, bool isThirdView,
                                      const std::map<AniBodyPart, std::int32_t>& dicCapacity) {
    // A second set-up gives back what the first one loaded.
    if (!m_dicAniInfoNode.empty()) {
        // Must run while m_OwnerAni and the old nodes still exist, since it destroys clips and
        // unloads bundles through them.
        ReleasePreLoadAni();
        m_dicAniInfoNode.clear();
    }
    m_IsFinishInit = true;
    if (!playerBone) {
        DebugEx::LogError("AniController InitAniFilter, playerBone can not be null.", kCodeInitNoBone);
        return;
    }
    m_OwnerAni.emplace(&playerBone->GetGameObject());
    m_transMixBone = playerBone->m_MixBone;
    m_isThirdView = isThirdView;
    for (const AniBodyPart part : kParts) {
        const auto capacity = dicCapacity.find(part);
        if (capacity == dicCapacity.end()) continue;
        AniInfoNode node;
        // A negative capacity counts as 0. Both lists get the same length, which
        // CheckIsApplyAnimation relies on, and start equal, so a status counts as changed only
        // once it is set to something other than 0.
        const auto size = static_cast<std::size_t>(std::max(capacity->second, 0));
        node.m_StatusUsingList.assign(size, 0);
        node.m_StatusCacheList.assign(size, 0);
        node.m_RefCtrl.InitAniListCtrl(m_OwnerAni);
        m_dicAniInfoNode.insert_or_assign(part, std::move(node));
    }
}

void AniController::SetFliterAni(AniBodyPart abp, FunFilterAnimation fun) {
    if (AniInfoNode* node = FindNode(abp)) node->m_FliterAni = std::move(fun);
}

void AniController::SetApplyAni(AniBodyPart abp, FunApplyAnimation fun) {
    if (AniInfoNode* node = FindNode(abp)) node->m_ApplyAni = std::move(fun);
}

// Writes the cache only; GetUsingAniStatus keeps returning the old value until ApplyAnimation
// copies the list. An index outside the capacity is ignored without a log.
void AniController::ChangeAniStatus(AniBodyPart abp, std::int32_t nIndex, std::uint8_t nValue) {
    if (!m_IsFinishInit) return;
    AniInfoNode* node = FindNode(abp);
    if (!node) {
        DebugEx::LogError("AniController ChangeAniStatus, m_dicAniInfoNode not ContainsKey " + PartName(abp),
                          kCodeUnknownPart);
        return;
    }
    if (nIndex >= 0 && static_cast<std::size_t>(nIndex) < node->m_StatusCacheList.size())
        node->m_StatusCacheList[static_cast<std::size_t>(nIndex)] = nValue;
}

std::uint8_t AniController::GetUsingAniStatus(AniBodyPart abp, std::int32_t nIndex) const {
    const AniInfoNode* node = FindNode(abp);
    if (!node || nIndex < 0 || static_cast<std::size_t>(nIndex) >= node->m_StatusUsingList.size()) return 0;
    return node->m_StatusUsingList[static_cast<std::size_t>(nIndex)];
}

void AniController::ChangeAOEAngle(float nValue) {
    if (!m_IsFinishInit) return;
    AniInfoNode* node = FindNode(AniBodyPart::Addtive);
    if (!node) {
        DebugEx::LogError("AniController ChangeAOEAngle, m_dicAniInfoNode not ContainsKey AniBodyPart.Addtive",
                          kCodeChangeAOENoNode);
        return;
    }
    // Takes effect in the next ApplyAnimation; GetAOEAngle already returns it before that.
    node->m_nCacheAOEAngle = nValue;
}

float AniController::GetAOEAngle() const {
    const AniInfoNode* node = FindNode(AniBodyPart::Addtive);
    if (!node) {
        DebugEx::LogError("AniController GetAOEAngle, m_dicAniInfoNode not ContainsKey AniBodyPart.Addtive",
                          kCodeGetAOENoNode);
        return 0;
    }
    return node->m_nCacheAOEAngle;
}

void AniController::SetAniLength(AniBodyPart abp, float nLength) {
    if (!m_IsFinishInit) return;
    AniInfoNode* node = FindNode(abp);
    if (!node) {
        DebugEx::LogError("AniController SetAniLength, m_dicAniInfoNode not ContainsKey " + PartName(abp),
                          kCodeUnknownPart);
        return;
    }
    // Used from the next PlayAniClip on; 0 turns the fitting of clips to a length off.
    node->m_nAniLength = nLength;
}

// Loading.

Common::Callback<std::string> AniController::LoadCallback(AniBodyPart abp) {
    // Loading and unloading both pass the callback built here, so the loader is given the same
    // target and method each time.
    return abp == AniBodyPart::Base ? Common::Callback<std::string>::Bind(this, &AniController::CallBackLoadBaseAni)
                                    : Common::Callback<std::string>::Bind(this, &AniController::CallBackLoadAddtiveAni);
}

void AniController::PreLoadAni() {
    for (const AniBodyPart part : kParts) PreLoadAni(part);
}

void AniController::PreLoadAni(AniBodyPart abp) {
    // Outside the third view the base part is not preloaded, matching ApplyAnimation and
    // PlayAniClip, which do not play it.
    if (!m_isThirdView && abp == AniBodyPart::Base) return;
    const AniInfoNode* node = FindNode(abp);
    if (!node || !node->m_FliterAni) return;
    const std::string bundle = node->m_FliterAni();
    PreLoadAniSync(abp, bundle);
}

bool AniController::IsNeedReLoadAni(AniBodyPart abp, const std::string& strBundleName) const {
    const AniInfoNode* node = FindNode(abp);
    if (!node) return false;
    // With a node, the answer is false just when the same non-empty bundle is already set: "a" to
    // "a" skips, while "a" to "" reloads, which unloads "a" and loads nothing.
    return strBundleName.empty() || node->m_strDynamicAniBundle.empty() || node->m_strDynamicAniBundle != strBundleName;
}

void AniController::PreLoadAniSync(AniBodyPart abp, const std::string& strBundleName) {
    if (!IsNeedReLoadAni(abp, strBundleName)) return;
    if (AniInfoNode* node = FindNode(abp)) {
        // Cleared before the load starts, because a bundle that is ready sets it back to true
        // inside LoadAniASync.
        node->m_isLoadFinish = false;
        // Clips come off the component before their bundle is unloaded.
        node->m_RefCtrl.ReleaseAllClips();
        node->m_AniStateInfoName.reset();
        if (abp == AniBodyPart::Base || abp == AniBodyPart::Addtive) {
            if (!node->m_strDynamicAniBundle.empty())
                AniLoader::Instance().UnloadAni(node->m_strDynamicAniBundle, LoadCallback(abp));
            // Set before loading, since a callback that plays at once reads it in PlayBlendAni to
            // find its clips.
            node->m_strDynamicAniBundle = strBundleName;
            // The bundle may be ready already, in which case its callback plays at once.
            if (!strBundleName.empty()) AniLoader::Instance().LoadAniASync(strBundleName, LoadCallback(abp));
        } else {
            DebugEx::LogError("AniController PreLoadAniSync, AniBodyPart is other : " + PartName(abp));
        }
    }
    // While the load is pending, PlayBlendAni returns early and DealCallBackAni plays later; if it
    // has already played, a repeated request for the same clip is ignored.
    PlayBodyPartAni(abp);
}

void AniController::CallBackLoadBaseAni(std::string /*strBundleName*/) { DealCallBackAni(AniBodyPart::Base); }

void AniController::CallBackLoadAddtiveAni(std::string /*strBundleName*/) { DealCallBackAni(AniBodyPart::Addtive); }

void AniController::DealCallBackAni(AniBodyPart abp) {
    AniInfoNode* node = FindNode(abp);
    if (!node) {
        DebugEx::LogError("AniController DealCallBackAni, m_dicAniInfoNode not ContainsKey " + PartName(abp));
        return;
    }
    node->m_isLoadFinish = true;
    PlayBodyPartAni(abp);
}

void AniController::SetMarkHasLoadFinish(AniBodyPart abp) {
    AniInfoNode* node = FindNode(abp);
    if (!node) {
        DebugEx::Log("AniController SetFinishLoadList has appeared unknown AniBodyPart, AniBodyPart: " + PartName(abp));
        return;
    }
    node->m_isLoadFinish = true;
}

void AniController::StopPreLoading() {
    for (auto& [part, node] : m_dicAniInfoNode) {
        // Without a filter the wanted bundle is empty, so whatever the node has loaded is dropped.
        // A node already on its wanted bundle is left alone, and no new load starts here.
        const std::string wanted = node.m_FliterAni ? node.m_FliterAni() : std::string();
        if (node.m_strDynamicAniBundle == wanted) continue;
        if (part != AniBodyPart::Base && part != AniBodyPart::Addtive) {
            DebugEx::LogError("AniController PreLoadAniSync, AniBodyPart is other : " + PartName(part));
            continue;
        }
        if (node.m_AniStateInfoName) {
            node.m_RefCtrl.RemoveClip(node.m_AniStateInfoName->m_strBaseAniName, true);
            if (!node.m_AniStateInfoName->m_strMixAniName.empty())
                node.m_RefCtrl.RemoveClip(node.m_AniStateInfoName->m_strMixAniName, true);
            node.m_AniStateInfoName.reset();
        }
        node.m_RefCtrl.ReleaseAllClips();
        if (!node.m_strDynamicAniBundle.empty())
            AniLoader::Instance().UnloadAni(node.m_strDynamicAniBundle, LoadCallback(part));
        // An empty name makes IsNeedReLoadAni ask for a load next time.
        node.m_strDynamicAniBundle.clear();
        node.m_isLoadFinish = false;
    }
}

void AniController::ReleasePreLoadAni() {
    for (auto& [part, node] : m_dicAniInfoNode) {
        node.m_RefCtrl.ReleaseAllClips();
        if (node.m_isLoadFinish && node.m_AniStateInfoName && m_OwnerAni)
            m_OwnerAni->DestroyClip(node.m_AniStateInfoName->m_strBaseAniName);
        if (!node.m_strDynamicAniBundle.empty())
            AniLoader::Instance().UnloadAni(node.m_strDynamicAniBundle, LoadCallback(part));
        node.m_strDynamicAniBundle.clear();
        node.m_isLoadFinish = false;
        node.m_AniStateInfoName.reset();
    }
}

void AniController::RelaseAniController() {
    StopAllTasks();
    m_IsFinishInit = false;
    // Before the nodes and m_OwnerAni go, because it needs both to take clips off and unload
    // bundles.
    ReleasePreLoadAni();
    m_dicAniInfoNode.clear();
    m_isThirdView = false;
    m_OwnerAni.reset();
    m_transMixBone = nullptr;
    m_nAniScale = 1;
}

// Playing.

void AniController::ApplyAnimation(AniBodyPart abp) {
    if (!m_IsFinishInit) return;
    AniInfoNode* node = FindNode(abp);
    if (!node) return;
    const CheckAniApplyResult result = CheckIsApplyAnimation(abp);
    if (result == CheckAniApplyResult::Same || result == CheckAniApplyResult::Exception) return;
    // Committed before playing, so the callback reads the new values through GetUsingAniStatus.
    // For the base part outside the third view the values are still taken over, though nothing
    // plays.
    if (HasFlag(result, CheckAniApplyResult::DiffStatus)) node->m_StatusUsingList = node->m_StatusCacheList;
    if (HasFlag(result, CheckAniApplyResult::DiffAOE)) node->m_nUsingAOEAngle = node->m_nCacheAOEAngle;
    if (!m_isThirdView && abp == AniBodyPart::Base) return;
    // An angle change alone leaves the running additive clip untouched and swaps its mix clip;
    // with a status change as well, the callback chooses the clip afresh.
    if (result == CheckAniApplyResult::DiffAOE && m_isThirdView)
        PlayAddtiveAOEChange();
    else
        PlayBodyPartAni(abp);
}

CheckAniApplyResult AniController::CheckIsApplyAnimation(AniBodyPart abp) {
    const AniInfoNode* node = FindNode(abp);
    if (!node) return CheckAniApplyResult::Exception;
    // Both vectors are values made together, so neither can be missing; only their lengths can disagree.
    if (node->m_StatusCacheList.size() != node->m_StatusUsingList.size()) {
        DebugEx::LogError("AniController CheckIsApplyAnimation, Memory Form Error", kCodeVectorForm);
        return CheckAniApplyResult::Exception;
    }
    const bool angleDiffers = node->m_nCacheAOEAngle != node->m_nUsingAOEAngle;
    if (node->m_StatusCacheList != node->m_StatusUsingList)
        return angleDiffers ? CheckAniApplyResult::DiffStatus | CheckAniApplyResult::DiffAOE
                            : CheckAniApplyResult::DiffStatus;
    return angleDiffers ? CheckAniApplyResult::DiffAOE : CheckAniApplyResult::Same;
}

void AniController::PlayBodyPartAni(AniBodyPart abp) {
    const AniInfoNode* node = FindNode(abp);
    if (!node || !node->m_ApplyAni) return;
    // A copy: the callback may replace the node's callbacks.
    const FunApplyAnimation apply = node->m_ApplyAni;
    apply();
}

void AniController::PlayBlendAni(AniBodyPart abp, const std::string& strAniName, Engine::WrapMode wrapMode, float nTime,
                                 bool isNeedAOE) {
    if (!m_IsFinishInit) return;
    AniInfoNode* node = FindNode(abp);
    if (!node) {
        DebugEx::LogError("AniController PlayBlendAni, AniInfoNode can not be null.");
        return;
    }
    if (!node->m_isLoadFinish) return;
    // Asking for the current clip again neither restarts it nor changes its wrap mode or time.
    if (node->m_AniStateInfoName && node->m_AniStateInfoName->m_strBaseAniName == strAniName) return;
    m_strTempUnloadBase.clear();
    m_strTempUnloadMix.clear();
    if (node->m_AniStateInfoName) {
        // Copied, because reset() destroys the strings they come from.
        m_strTempUnloadBase = node->m_AniStateInfoName->m_strBaseAniName;
        m_strTempUnloadMix = node->m_AniStateInfoName->m_strMixAniName;
        node->m_AniStateInfoName.reset();
    }
    if (!strAniName.empty()) {
        // The aim mix is built from the angle in use, not the cached one.
        const AniStateInfo& info =
            node->m_AniStateInfoName.emplace(isNeedAOE ? AniStateInfo(strAniName, wrapMode, abp, node->m_nUsingAOEAngle)
                                                       : AniStateInfo(strAniName, wrapMode, abp));
        m_strTempLoadBase = info.m_strBaseAniName;
        m_strTempLoadMix = info.m_strMixAniName;
        node->m_RefCtrl.AddClip(node->m_strDynamicAniBundle, m_strTempLoadBase);
        if (!m_strTempLoadMix.empty()) node->m_RefCtrl.AddClip(node->m_strDynamicAniBundle, m_strTempLoadMix);
        const int layer = abp == AniBodyPart::Addtive ? kLayerAddtive : kLayerBase;
        if (m_strTempLoadBase != m_strTempUnloadBase)
            PlayAniClip(abp, m_strTempLoadBase, 1, layer, wrapMode, nTime, node->m_nAniLength);
        if (!m_strTempLoadMix.empty() && m_strTempLoadMix != m_strTempUnloadMix)
            PlayAniClip(abp, m_strTempLoadMix, info.m_nMixAniWeight, kLayerAim, wrapMode, nTime, node->m_nAniLength);
    }
    // Released last and with a delay; going back to this clip before the timer ends reuses it on
    // the component. An empty strAniName gets here directly, so it only releases.
    if (!m_strTempUnloadBase.empty()) node->m_RefCtrl.RemoveClip(m_strTempUnloadBase, false);
    if (!m_strTempUnloadMix.empty()) node->m_RefCtrl.RemoveClip(m_strTempUnloadMix, false);
}

void AniController::PlayAddtiveAOEChange() {
    AniInfoNode* node = FindNode(AniBodyPart::Addtive);
    if (!node) {
        DebugEx::LogError("AniController PlayAddtiveAOEChange, Addtive'AniInfoNode can not be null.");
        return;
    }
    if (!node->m_isLoadFinish || !node->m_AniStateInfoName) return;
    // A copy, because emplace destroys the stored state before building the new one from these
    // values.
    const AniStateInfo old = *node->m_AniStateInfoName;
    m_strTempUnloadMix = old.m_strMixAniName;
    const AniStateInfo& info = node->m_AniStateInfoName.emplace(
        old.m_isNeedAOE
            ? AniStateInfo(old.m_strBaseAniName, old.m_eWrapMode, AniBodyPart::Addtive, node->m_nUsingAOEAngle)
            : AniStateInfo(old.m_strBaseAniName, old.m_eWrapMode, AniBodyPart::Addtive));
    m_strTempLoadMix = info.m_strMixAniName;
    // Added before the old one is removed: when both angles use the same aim clip, its count goes
    // 1, 2, 1 and never starts the removal timer.
    if (!m_strTempLoadMix.empty()) node->m_RefCtrl.AddClip(node->m_strDynamicAniBundle, m_strTempLoadMix);
    // The aim clip starts at the base clip's current time, so the two begin in step.
    float time = 0;
    if (const Engine::AnimationState* state =
            m_OwnerAni ? m_OwnerAni->GetAnimationState(info.m_strBaseAniName) : nullptr)
        time = state->Time();
    else
        DebugEx::LogWarning("Get State = " + info.m_strBaseAniName);
    if (!m_strTempUnloadMix.empty()) node->m_RefCtrl.RemoveClip(m_strTempUnloadMix, false);
    // An angle outside both ranges leaves the name empty, and PlayAniClip then returns at once.
    PlayAniClip(AniBodyPart::Addtive, m_strTempLoadMix, info.m_nMixAniWeight, kLayerAim, info.m_eWrapMode, time,
                node->m_nAniLength);
}

void AniController::PlayAniClip(AniBodyPart abp, const std::string& strAniName, float nWeight, std::int32_t nLayer,
                                Engine::WrapMode wrapMode, float nTime, float nAniLen) {
    if (strAniName.empty() || (abp == AniBodyPart::Base && !m_isThirdView)) return;
    Engine::AnimationState* state = m_OwnerAni ? m_OwnerAni->GetAnimationState(strAniName) : nullptr;
    if (!state) {
        DebugEx::LogError("AniController PlayBlendAni,Animation has no clip ; " + strAniName, kCodeNoClipState);
        return;
    }
    if (abp == AniBodyPart::Addtive) {
        Engine::GameObject* mixBone = m_transMixBone.Get();
        if (!mixBone) {
            DebugEx::LogError("AniController PlayBlendAni, m_transMixBone can not be null.", kCodeNoMixBone);
        } else if (m_isThirdView) {
            // Set once per state: the state keeps its mixing transforms while it stays on the component.
            const std::string path = PathBelow(m_OwnerAni->Ani()->GetTransform(), mixBone->GetTransform());
            // Removed first so that replaying the clip does not add the same bone twice.
            state->RemoveMixingTransform(path);
            state->AddMixingTransform(path, true);
        }
    }
    // Comes before SetTime, so the start time set below is the one that lasts.
    m_OwnerAni->Rewind(strAniName);
    state->SetLayer(nLayer);
    const float length = state->Length();
    // Wraps the start time into the clip: 2.5 in a clip of length 1 becomes 0.5; a clip of length
    // 0 starts at 0.
    state->SetTime(length > 0 ? std::fmod(nTime, length) : 0.0f);
    // Fits the clip into nAniLen: length 2 with nAniLen 1 and scale 1 gives speed 2, and nAniLen 0
    // keeps the plain scale.
    state->SetSpeed(nAniLen != 0 ? m_nAniScale * (length / nAniLen) : m_nAniScale);
    state->SetWrapMode(wrapMode);
    m_OwnerAni->Play(strAniName);
    // After Play, so that nWeight is the last weight set.
    state->SetWeight(nWeight);
}

// Queries.

Engine::AnimationState* AniController::GetCurAniState(AniBodyPart abp) const {
    // Reports the base clip's state, never that of the aim mix.
    const AniStateInfo* info = CurAniStateInfo(abp);
    return info && m_OwnerAni ? m_OwnerAni->GetAnimationState(info->m_strBaseAniName) : nullptr;
}

bool AniController::IsCurAniPlaying(AniBodyPart abp) const {
    const AniStateInfo* info = CurAniStateInfo(abp);
    return info && m_OwnerAni && m_OwnerAni->IsPlaying(info->m_strBaseAniName);
}

void AniController::Update() {
    const float dt = Engine::Time::DeltaTime();
    for (auto& [part, node] : m_dicAniInfoNode) node.m_RefCtrl.OnUpdate(dt);
}

QEV_REGISTER_COMPONENT(AniController)

}  // namespace Korvane::Qev::Logic::Player::Ani
