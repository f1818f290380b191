// The card kinds a view's card hub keeps one controller each of, in the order it offers them
// actions. Not the numbers cards report as their type (CtxAbstractCard::CardTypeId).
#pragma once

enum class CtxHubCardKind : int {
    Notification = 1,
    Recommendation = 2,
    RelatedContent = 3,
    InfoAndMenu = 4,
};
