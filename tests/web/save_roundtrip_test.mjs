// The web build's saves and settings across a restart, run by node: the same game
// compiled for WebAssembly, as its headless console (build/web/node/ridgeback_node.js),
// on one data folder. The first launch buys a locked car, fits a hood, paints the car,
// equips it and turns the sound off and the steering wheel on; the next launch must
// open on that car as it was left, with the coins spent and the settings kept, and the
// car's save file must read back with the save tool of the same build.
//
//   node tests/web/save_roundtrip_test.mjs GAME_JS
//
// Prints each check; exits 1 on a failed one.

import { spawnSync } from "node:child_process";
import fs from "node:fs";
import os from "node:os";
import path from "node:path";

const [gameJs] = process.argv.slice(2);
if (!gameJs || !fs.existsSync(gameJs)) {
  console.error(`usage: node save_roundtrip_test.mjs GAME_JS (${gameJs ?? "none given"} not found)`);
  process.exit(2);
}

const failures = [];
const check = (ok, what) => {
  console.log(`${ok ? "ok  " : "FAIL"} ${what}`);
  if (!ok) failures.push(what);
};

const dataDir = fs.mkdtempSync(path.join(os.tmpdir(), "rb-web-saves-"));

// One launch of the game on the data folder; each answering line of the script gives
// one line of output.
function launch(what, script) {
  const file = path.join(dataDir, `${what}.txt`);
  fs.writeFileSync(file, script);
  return run(what, ["--headless", "--quiet", "--data-dir", dataDir, "--script", file]);
}

function run(what, args) {
  const r = spawnSync(process.execPath, [gameJs, ...args], { encoding: "utf8", timeout: 300000 });
  if (r.status !== 0) {
    console.log(`${what}: exit ${r.status ?? r.signal}\n${r.stdout.slice(-2000)}\n${r.stderr.slice(-2000)}`);
    failures.push(`${what} ran to the end`);
  }
  return r.stdout.split("\n").filter((l) => l.length > 0);
}

const first = launch("first", `advance 2.8
frames 2
text Cointext[0]
setpref int Coin 100000
click R_Car
click R_Car
text purchaseTxt
click PurchaseBtn
pref int Coin
click OpenHood
click HoodPanel/Items/Item[3]
click HoodBuyBtn
text HoodBuyBtn/BoughtOrNotText
click OpenPaint
advance 1.5
touch 230 250
frames 3
click PaintPanel/Buy_Btn
text PaintPanel/Price/Coins
pref int Coin
click PaintPanel/Select_Btn
click EquipBtn
pref int PlayerCarNumber
click SettingBtn
click SoundBtn
click LeftBtn
pref int Sound
pref int GassBtn
quit
`);
const [coinsAtStart, price, coinsAfterCar, hoodState, paintState, coinsLeft, equipped, sound, wheel] = first;
check(first.length === 9, `the first launch answered every question (${first.length} of 9: ${first.join(" | ")})`);
check(coinsAtStart === "0", `a fresh data folder has no coins (${coinsAtStart})`);
check(Number(price) > 0 && Number(coinsAfterCar) === 100000 - Number(price),
  `buying car 2 paid its price (${price}; ${coinsAfterCar} left)`);
check(hoodState === "SELECTED", `hood 3 is bought and fitted (${hoodState})`);
check(paintState === "OWNED", `the paint is bought (${paintState})`);
check(Number(coinsLeft) < Number(coinsAfterCar), `the hood and the paint cost coins (${coinsLeft} left)`);
check(equipped === "2", `car 2 is the equipped one (${equipped})`);
check(sound === "0" && wheel === "1", `the settings screen stored sound off and the wheel (${sound} ${wheel})`);

// The next launch on the same folder.
const next = launch("next", `advance 2.8
frames 30
scene
active PlayerCars[2]
active PlayerCars[0]
text Cointext[0]
active EquipBtn
active PurchaseBtn
active PlayerCars[2]/Front_Hood/Front_Hood_3/Front_Hood[3]
active PlayerCars[2]/Front_Hood/Front_Hood_0/Front_Hood[0]
pref int Sound
pref int GassBtn
quit
`);
const expected = [
  ["Mainmenu", "the garage is up"],
  ["1", "the garage opens on the equipped car 2"],
  ["0", "and not on car 0"],
  [coinsLeft, "the coins stay spent"],
  ["1", "car 2 stays bought: EQUIP shows"],
  ["0", "and BUY does not"],
  ["1", "hood 3 is on car 2"],
  ["0", "the factory hood is off"],
  ["0", "the sound stays off"],
  ["1", "the steering wheel stays chosen"],
];
check(next.length === expected.length, `the next launch answered every question (${next.length} of ${expected.length})`);
expected.forEach(([want, what], i) => check(want !== undefined && next[i] === want, `${what} (${next[i]})`));

// The car's save file, as the save tool of the same build reads it.
const saves = fs.readdirSync(dataDir).filter((f) => f.endsWith(".save"));
const shown = saves.map((f) => run(`save show ${f}`, ["save", "show", path.join(dataDir, f)]).join(""));
const record = shown.map((s) => { try { return JSON.parse(s); } catch { return null; } })
  .find((r) => r && r.selectedHoods === 3);
check(record !== undefined, `a save file holds hood 3 (${saves.join(", ")})`);
if (record) {
  check(JSON.stringify(record.unlockedHoods) === "[3]", `it owns hood 3 only (${JSON.stringify(record.unlockedHoods)})`);
  check(record.isBodyColourBuy === true && typeof record.BodyColor === "string" && record.BodyColor.length > 0,
    `it keeps the paint bought (${record.BodyColor})`);
}

fs.rmSync(dataDir, { recursive: true, force: true });
console.log(`${failures.length ? 0 : 1} passed, ${failures.length ? 1 : 0} failed`);
process.exit(failures.length ? 1 : 0);
