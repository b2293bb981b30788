/*
 * Sets its own object's active state; repeating a call changes nothing.
 */
#include "app/common/HiddingScreen.hpp"

#include "engine/core/GameObject.hpp"

void HiddingScreen::Show() { gameObject()->SetActive(true); }

void HiddingScreen::Hide() { gameObject()->SetActive(false); }
