// The browser build played in headless Chromium, as a player on a phone would: the page
// loads from a local server, a tap starts the game, the garage comes up, DRIVE and FOREST
// are tapped, a finger holds the GAS pedal for 5 s. Then: the canvas shows a picture, the
// frame rate is above 10, the console has no error, and coins set before a reload are
// there after it (the data folder lives in the browser's IndexedDB).
//
//   node tests/web/browser_test.mjs WEB_DIR OUT_DIR [CHROMIUM]
//
// Chromium is driven over its DevTools pipe (file descriptors 3 and 4), so nothing but
// node and the browser is needed. Prints what it measured; exits 1 on a failed check.

import { spawn } from "node:child_process";
import fs from "node:fs";
import os from "node:os";
import path from "node:path";
import { fileURLToPath } from "node:url";

const [webDir, outDir, chromium = "chromium"] = process.argv.slice(2);
const here = path.dirname(fileURLToPath(import.meta.url));
const serveScript = path.join(here, "..", "..", "scripts", "web_serve.py");
fs.mkdirSync(outDir, { recursive: true });

// The page: a phone's landscape viewport is about 900x400 CSS pixels; this one keeps the
// 16:9 of the 1280x720 reference screen the game lays its UI out on, at a device pixel
// ratio of 1, so every page pixel is drawn by the software GL once.
const PAGE = [960, 540];
// Places on the reference screen, as page pixels.
const onPage = ([x, y]) => [(x * PAGE[0]) / 1280, (y * PAGE[1]) / 720];
const DRIVE = onPage([1088, 648]); // the garage's DRIVE button
const FOREST = onPage([256, 360]); // the environment choice's FOREST button
const GAS = onPage([1190, 598]); // the HUD's GAS pedal
const COINS = 4242;

const failures = [];
const check = (ok, what) => {
  console.log(`${ok ? "ok  " : "FAIL"} ${what}`);
  if (!ok) failures.push(what);
};
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

function firstLine(stream) {
  return new Promise((resolve, reject) => {
    let text = "";
    stream.on("data", (d) => {
      text += d;
      const n = text.indexOf("\n");
      if (n >= 0) resolve(text.slice(0, n).trim());
    });
    stream.on("end", () => reject(new Error("the server printed nothing")));
  });
}

// The DevTools protocol over the pipe: JSON messages ended by a NUL byte.
class DevTools {
  constructor(proc) {
    this.out = proc.stdio[3];
    this.nextId = 1;
    this.pending = new Map();
    this.listeners = [];
    let buffer = "";
    proc.stdio[4].on("data", (chunk) => {
      buffer += chunk.toString("utf8");
      let end;
      while ((end = buffer.indexOf("\0")) >= 0) {
        const msg = JSON.parse(buffer.slice(0, end));
        buffer = buffer.slice(end + 1);
        if (msg.id && this.pending.has(msg.id)) {
          const { resolve, reject, method } = this.pending.get(msg.id);
          this.pending.delete(msg.id);
          msg.error ? reject(new Error(`${method}: ${msg.error.message}`)) : resolve(msg.result);
        } else if (msg.method) {
          for (const l of this.listeners) l(msg);
        }
      }
    });
  }
  send(method, params = {}, sessionId) {
    const id = this.nextId++;
    this.out.write(JSON.stringify({ id, method, params, sessionId }) + "\0");
    return new Promise((resolve, reject) => this.pending.set(id, { resolve, reject, method }));
  }
  on(fn) {
    this.listeners.push(fn);
  }
}

let failureShot = null;

async function main() {
  const server = spawn("python3", [serveScript, webDir], { stdio: ["ignore", "pipe", "inherit"] });
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), "rb-chromium-"));
  const browser = spawn(
    chromium,
    [
      "--headless=new", "--no-sandbox", "--remote-debugging-pipe", `--user-data-dir=${profile}`,
      `--window-size=${PAGE[0]},${PAGE[1]}`, "--force-device-scale-factor=1", "--no-first-run",
      "--disable-dev-shm-usage", // containers give /dev/shm little room
      // WebGL on the machine's own software GL (Mesa's llvmpipe through EGL), the one the
      // native build and its screenshot tests draw with, so the two compare; Chromium's
      // own SwiftShader stays allowed should that fail to start.
      "--use-gl=angle", "--use-angle=gl-egl", "--enable-unsafe-swiftshader", "--ignore-gpu-blocklist",
      "--mute-audio", "about:blank",
    ],
    { stdio: ["ignore", "ignore", "pipe", "pipe", "pipe"] },
  );
  let browserLog = "";
  browser.stdio[2].on("data", (d) => { browserLog += d; });
  const exited = new Promise((r) => browser.on("exit", r));
  const stop = async () => {
    browser.kill("SIGKILL");
    server.kill("SIGKILL");
    await exited;
    fs.rmSync(profile, { recursive: true, force: true, maxRetries: 5 });
  };
  try {
    const url = await firstLine(server.stdout);
    const dt = new DevTools(browser);
    const { targetInfos } = await dt.send("Target.getTargets");
    const page = targetInfos.find((t) => t.type === "page");
    const { sessionId } = await dt.send("Target.attachToTarget", { targetId: page.targetId, flatten: true });
    const cdp = (method, params) => dt.send(method, params, sessionId);
    const errors = [];
    const consoleLines = [];
    dt.on((msg) => {
      if (msg.sessionId !== sessionId) return;
      if (msg.method === "Runtime.consoleAPICalled")
        consoleLines.push(msg.params.type + ": " + msg.params.args.map((a) => a.value ?? a.description).join(" "));
      if (msg.method === "Runtime.consoleAPICalled" && msg.params.type === "error")
        errors.push(msg.params.args.map((a) => a.value ?? a.description).join(" "));
      if (msg.method === "Runtime.exceptionThrown")
        errors.push(msg.params.exceptionDetails.exception?.description ?? msg.params.exceptionDetails.text);
      if (msg.method === "Log.entryAdded" && msg.params.entry.level === "error")
        errors.push(msg.params.entry.text);
    });
    await cdp("Runtime.enable");
    await cdp("Log.enable");
    await cdp("Page.enable");
    await cdp("Emulation.setDeviceMetricsOverride", { width: PAGE[0], height: PAGE[1], deviceScaleFactor: 1, mobile: false });
    await cdp("Emulation.setTouchEmulationEnabled", { enabled: true, maxTouchPoints: 5 });

    // Every question has an answer within 20 s, or the page is stuck.
    const evaluate = async (expression) => {
      const raced = `Promise.race([(async () => (${expression}))(), new Promise((_, no) =>
        setTimeout(() => no(new Error("no answer in 20 s: the game's loop is stuck")), 20000))])`;
      const r = await cdp("Runtime.evaluate", { expression: raced, awaitPromise: true, returnByValue: true });
      if (r.exceptionDetails) throw new Error(`${expression}: ${r.exceptionDetails.exception?.description}`);
      return r.result.value;
    };
    const ask = (line) =>
      evaluate(`ridgebackConsole(${JSON.stringify(line)}).then((a) => a.trim())`);
    const waitFor = async (what, test, seconds) => {
      const until = Date.now() + seconds * 1000;
      for (;;) {
        let last = "";
        try {
          if (await test()) return true;
        } catch (e) {
          last = e.message; // not there yet
        }
        if (Date.now() > until) throw new Error(`no ${what} after ${seconds} s ${last}`);
        await sleep(100);
      }
    };
    const touch = async (type, points) =>
      cdp("Input.dispatchTouchEvent", { type, touchPoints: points.map(([x, y], id) => ({ x, y, id })) });
    const tap = async (xy) => {
      await touch("touchStart", [xy]);
      await sleep(60);
      await touch("touchEnd", []);
    };

    // Loads the page, taps it into the game and waits for the garage; returns seconds.
    const startGame = async () => {
      const begun = Date.now();
      await cdp("Page.navigate", { url });
      await waitFor("tap-to-start screen", () => evaluate("typeof ridgebackReady === 'number'"), 120);
      const start = await evaluate(
        "(() => { const r = document.getElementById('start').getBoundingClientRect();" +
        " return [r.x + r.width / 2, r.y + r.height / 2]; })()");
      await tap(start);
      await waitFor("game after the tap", () => evaluate("document.getElementById('tap').hidden"), 10);
      await waitFor("garage", async () => { const s = await ask("scene"); if (s !== "Mainmenu") throw new Error(`scene: ${s}`); return true; }, 30);
      return (Date.now() - begun) / 1000;
    };

    failureShot = async () => {
      consoleLines.push("errors: " + errors.join(" | "));
      try {
        consoleLines.push("state: " + JSON.stringify((await cdp("Runtime.evaluate", { expression:
          "JSON.stringify({ s: Asyncify.state, d: Asyncify.currData, a: ABORT, k: runtimeKeepaliveCounter })", returnByValue: true })).result.value));
      } catch (e) { consoleLines.push(e.message); }
      fs.writeFileSync(path.join(outDir, "console.log"), consoleLines.join("\n") + "\n");
      const shot = await cdp("Page.captureScreenshot", { format: "png" });
      fs.writeFileSync(path.join(outDir, "failure.png"), Buffer.from(shot.data, "base64"));
      console.log(`the page's console and picture: ${outDir}/console.log, failure.png`);
    };
    const toGarage = await startGame();
    console.log(`time from loading the page to the garage: ${toGarage.toFixed(1)} s`);
    console.log(`WebGL draws with: ${await evaluate(`(() => {
      const gl = document.createElement("canvas").getContext("webgl2");
      const info = gl.getExtension("WEBGL_debug_renderer_info");
      return gl.getParameter(info ? info.UNMASKED_RENDERER_WEBGL : gl.RENDERER); })()`)}`);
    await ask(`setpref int Coin ${COINS}`);
    // A player's run loads adverts; this one closes any that shows (`ads close`).
    await ask("ads fill 0");

    await sleep(1500); // the garage's camera settles in its first seconds
    await tap(DRIVE);
    await waitFor("environment choice", async () => (await ask("active ModeSelection")) === "1", 10);
    await tap(FOREST);
    await waitFor("forest", async () => {
      await ask("ads close");
      return (await ask("scene")) === "Gameplay";
    }, 60);
    await sleep(2000);
    await ask("ads close");

    // Five seconds with a finger on the pedal, counting the frames the page draws.
    await evaluate("(window.rbFrames = 0, (function count() { rbFrames++; requestAnimationFrame(count); })(), 0)");
    const before = Number(await evaluate("rbFrames"));
    const t0 = Date.now();
    await touch("touchStart", [GAS]);
    await sleep(5000);
    const speed = Number((await ask("jeep")).split(/\s+/)[4]);
    await touch("touchEnd", []);
    const fps = (Number(await evaluate("rbFrames")) - before) / ((Date.now() - t0) / 1000);
    console.log(`frames per second in the forest: ${fps.toFixed(1)}`);
    check(speed > 2, `the jeep drives with a finger on the pedal (speed ${speed})`);

    const shot = await cdp("Page.captureScreenshot", { format: "png" });
    fs.writeFileSync(path.join(outDir, "forest.png"), Buffer.from(shot.data, "base64"));
    const spread = await evaluate(`(async () => {
      const img = await createImageBitmap(await (await fetch("data:image/png;base64,${shot.data}")).blob());
      const c = new OffscreenCanvas(img.width, img.height).getContext("2d");
      c.drawImage(img, 0, 0);
      const d = c.getImageData(0, 0, img.width, img.height).data;
      let sum = 0, sq = 0, n = 0;
      for (let i = 0; i < d.length; i += 4 * 7) { const v = d[i] + d[i + 1] + d[i + 2]; sum += v; sq += v * v; n++; }
      return sq / n - (sum / n) * (sum / n);
    })()`);
    check(spread > 100, `the canvas shows a picture, not one colour (variance ${spread.toFixed(0)})`);

    // The coin write reached IndexedDB: a reload starts the game afresh from it.
    await waitFor("stored data folder", () => evaluate("!rbStorage().busy"), 10);
    check((await evaluate("rbStorage().usable")) === true, "the page has lasting storage");

    // What this machine gives a page that only clears a canvas of the same size, now:
    // at rest its full frame rate (60); under other builds' load much less, and every
    // software-drawn frame slows alike. The floor is 10 frames a second, or a sixth of
    // that page's rate where the machine cannot give it 60.
    await cdp("Page.navigate", { url: "about:blank" });
    await waitFor("a blank page", () => evaluate("document.readyState === 'complete'"), 10);
    const blankFps = await evaluate(`new Promise((resolve) => {
      const c = document.body.appendChild(document.createElement("canvas"));
      c.width = ${PAGE[0]}; c.height = ${PAGE[1]};
      const gl = c.getContext("webgl2", { antialias: false, alpha: false });
      let n = 0, t0 = 0;
      (function frame(t) {
        gl.clearColor(n % 2, 0.5, 0.5, 1); gl.clear(gl.COLOR_BUFFER_BIT);
        if (!t0 && t) t0 = t;
        if (t0 && t - t0 >= 3000) return resolve((n * 1000) / (t - t0));
        if (t0) n++;
        requestAnimationFrame(frame);
      })(0);
    })`);
    const floor = Math.min(10, blankFps / 6);
    console.log(`frames per second of a blank WebGL page here now: ${blankFps.toFixed(1)} ` +
      `(the forest's are ${(fps / blankFps).toFixed(2)} of it)`);
    check(fps > floor, `frame rate above ${floor.toFixed(1)} (${fps.toFixed(1)})`);
    await startGame();
    const coins = Number(await ask("pref int Coin"));
    check(coins === COINS, `coins set before the reload are there after it (${coins})`);

    check(errors.length === 0, `no error in the console${errors.length ? ": " + errors.join(" | ") : ""}`);
  } catch (e) {
    check(false, e.message);
    if (failureShot) await failureShot().catch(() => {});
    const lines = browserLog.split("\n").filter((l) => !l.includes("dbus"));
    if (lines.length) console.log(lines.slice(-15).join("\n"));
  } finally {
    await stop();
  }
  console.log(`${failures.length ? 0 : 1} passed, ${failures.length ? 1 : 0} failed`);
  process.exit(failures.length ? 1 : 0);
}

main();
