#pragma once
// Paying coins for something a car keeps: a shop item, a paint, a tint. The car's
// record goes to its save file before the coins are taken, so a kill at any moment
// leaves nothing changed, or the item owned (paid or not yet paid), never coins taken
// for an item the car does not have.

#include <functional>
#include <string_view>

namespace rb {

class CarCustomValues;

// True when the balance covers price; otherwise the menu's not-enough-coins panel
// shows and nothing changes.
bool CoinsCover(int price);

// Applies change to car's record and writes the record to the car's save file. When
// the file cannot take it the record goes back to what it was, the purchase is refused
// with a logged line, and false tells the caller to charge nothing.
bool RecordPurchase(CarCustomValues& car, std::string_view what,
                    const std::function<void()>& change);

// Takes price from the balance and refreshes every coin label; returns the new balance.
int TakeCoins(int price);

}  // namespace rb
