// The demo web app: speaks the host's client messages over its loopback
// WebSocket, as the real web app does. Query options, for scripts and tests:
// port=N (the host's port), key=K (the account key to pair with), pair=1
// (pair at once), goal=TEXT (run it once paired), report=1 (POST everything
// the host sent to /page/report when the task ends).
"use strict";

const query = new URLSearchParams(location.search);
const hostPort = query.get("port") || "47615";
const auto = { pair: query.has("pair"), goal: query.get("goal"), report: query.has("report") };
const $ = (id) => document.getElementById(id);

const transcript = [];
const waiting = new Map(); // reply id -> handler
let socket = null;
let nextId = 1;
let paired = false;
let task = null; // { id, lastStep, ended }
let lastStatus = null;
let reported = false;

function accountKey() {
  const given = query.get("key");
  if (given) return given;
  let kept = localStorage.getItem("vantoro-demo-key");
  if (!kept) {
    const bytes = crypto.getRandomValues(new Uint8Array(16));
    kept = "demo-" + Array.from(bytes, (b) => b.toString(16).padStart(2, "0")).join("");
    localStorage.setItem("vantoro-demo-key", kept);
  }
  return kept;
}

function element(tag, className, text) {
  const made = document.createElement(tag);
  if (className) made.className = className;
  if (text !== undefined) made.textContent = text;
  return made;
}

function message(text, kind) {
  const list = $("messages");
  list.querySelector(".quiet")?.remove();
  const item = element("li", kind || "");
  item.append(element("time", "", new Date().toLocaleTimeString()), element("span", "", text));
  list.prepend(item);
}

function setSocket(state, words) {
  $("socket").dataset.state = state;
  $("socket").querySelector("span").textContent = words;
}

function report(outcome) {
  if (!auto.report || reported) return;
  reported = true;
  fetch("/page/report", {
    method: "POST",
    headers: { "Content-Type": "application/json" },
    body: JSON.stringify({ outcome, origin: location.origin, transcript }),
  });
}

function request(type, fields) {
  return new Promise((resolve) => {
    if (!socket || socket.readyState !== WebSocket.OPEN) {
      message("Not connected to the host.", "error");
      return resolve(null);
    }
    const id = nextId++;
    waiting.set(id, resolve);
    socket.send(JSON.stringify({ type, id, ...fields }));
  });
}

function send(body) {
  if (socket && socket.readyState === WebSocket.OPEN) socket.send(JSON.stringify(body));
}

// ---- connection -------------------------------------------------------------

function connect() {
  setSocket("connecting", "connecting to 127.0.0.1:" + hostPort);
  socket = new WebSocket("ws://127.0.0.1:" + hostPort);
  socket.onopen = () => {
    setSocket("open", "connected to the host");
    hello();
  };
  socket.onclose = () => {
    setSocket("closed", "no host on 127.0.0.1:" + hostPort + " — retrying");
    waiting.forEach((resolve) => resolve(null));
    waiting.clear();
    $("pair").disabled = true;
    if (task && !task.ended) endTask("error", "The connection to the host closed.");
    setTimeout(connect, 2000);
  };
  socket.onmessage = (event) => {
    let received;
    try {
      received = JSON.parse(event.data);
    } catch {
      return message("The host sent something that is not JSON.", "error");
    }
    transcript.push(received);
    if (received.type === "reply" && waiting.has(received.id)) {
      const resolve = waiting.get(received.id);
      waiting.delete(received.id);
      if (received.ok === false && received.error) message(received.error, "error");
      return resolve(received);
    }
    onTaskMessage(received);
  };
}

async function hello() {
  const reply = await request("hello", {});
  if (!reply) return;
  $("host-version").textContent = "Vantoro " + reply.version + " (" + reply.platform + ")";
  $("host-device").textContent = reply.device?.name || "–";
  const permissions = reply.permissions || {};
  $("host-permissions").textContent =
    (permissions.accessibility ? "controls ✓" : "controls ✗") + "  " + (permissions.screen ? "screen ✓" : "screen ✗");
  showPaired(reply.connected);
  $("pair").disabled = false;
  if (reply.busy) message("The host is busy with another task.", "warn");
  if (auto.pair && !paired) pair();
  else if (auto.goal && !task) runGoal(auto.goal);
}

function showPaired(connected) {
  $("host-paired").textContent = connected ? "an account key is stored" : "not yet";
  $("pair").textContent = connected ? "Pair again" : "Pair with this computer";
}

async function pair() {
  $("pair").disabled = true;
  $("pair-note").textContent = "If the computer asks “Connect Vantoro at " + location.origin + "?”, answer there.";
  const reply = await request("connect", { key: accountKey() });
  $("pair").disabled = false;
  if (!reply) return;
  if (!reply.ok) {
    $("pair-note").textContent = "Not paired: " + (reply.error || "the host said no.");
    return report("not paired");
  }
  paired = true;
  showPaired(true);
  $("pair-note").textContent = "Paired: this page may now give tasks and quick commands.";
  message("Paired with this computer.", "good");
  if (auto.goal && !task) runGoal(auto.goal);
}

// ---- the task ---------------------------------------------------------------

function runGoal(goal) {
  goal = goal.trim();
  if (!goal) return;
  task = { id: "demo-" + Date.now(), lastStep: "", ended: false };
  lastStatus = null;
  $("steps").replaceChildren();
  $("result").hidden = true;
  $("says").hidden = true;
  $("question").hidden = true;
  $("note-form").hidden = false;
  $("run").disabled = true;
  $("stop").disabled = false;
  showStatus({ phase: "looking", verb: "Starting", object: "", step: 0, app: "" });
  send({ type: "task", id: task.id, goal });
}

function showStatus(status) {
  lastStatus = status;
  $("phase").dataset.phase = status.phase || "idle";
  $("phase").textContent = status.phase || "idle";
  $("verb").textContent = status.verb || "";
  $("object").textContent = status.object || "";
  $("step").textContent = "step " + (status.step ?? 0);
  $("app").textContent = status.app ? "in " + status.app : "";
  if (status.phase === "acting") {
    const line = [status.verb, status.object].filter(Boolean).join(" ");
    if (line && line !== task?.lastStep) {
      task.lastStep = line;
      const item = element("li", "", line);
      item.dataset.step = status.step ?? "";
      $("steps").append(item);
    }
  }
  if (status.phase !== "asking") $("question").hidden = true;
}

function showQuestion(text) {
  const consent = lastStatus?.verb === "Waiting for you";
  $("question").hidden = false;
  $("question-text").textContent = text;
  $("answer-form").hidden = consent;
  $("consent").hidden = !consent;
  if (!consent) $("answer").focus();
}

function endTask(kind, text, success) {
  task.ended = true;
  $("run").disabled = false;
  $("stop").disabled = true;
  $("note-form").hidden = true;
  $("question").hidden = true;
  const box = $("result");
  box.hidden = false;
  box.dataset.kind = kind === "done" && success !== false ? "good" : "bad";
  box.replaceChildren(element("b", "", kind === "done" ? (success === false ? "Not finished" : "Done") : "Error"),
    element("span", "", text));
  if (kind === "error") message(text, "error");
  report("task ended");
}

function onTaskMessage(received) {
  if (received.type === "error" && (!task || received.id !== task.id || task.ended)) {
    return message(received.message || "The host reported an error.", "error");
  }
  if (!task || received.id !== task.id) return;
  switch (received.type) {
    case "status": return showStatus(received);
    case "ask": return showQuestion(received.question || "");
    case "say":
      $("says").hidden = false;
      $("says").textContent = received.line || "";
      return;
    case "done": return endTask("done", received.summary || "", received.success);
    case "error": return endTask("error", received.message || "");
  }
}

// ---- quick commands ---------------------------------------------------------

// A bare refusal (no line, no name) means the page is not the paired web app.
function refused(reply) {
  const bare = reply.ok === false && !("line" in reply) && !("name" in reply);
  if (bare) message("The host refused: pair this page first.", "error");
  return bare;
}

async function systemControl(action) {
  const reply = await request("system", { action });
  if (!reply) return;
  if (refused(reply)) return;
  $("quick-line").textContent = reply.ok ? reply.line : "That control is not available here.";
}

async function openApp(name) {
  name = name.trim();
  if (!name) return;
  const reply = await request("openApp", { name });
  if (!reply) return;
  if (refused(reply)) return;
  $("quick-line").textContent = reply.ok
    ? "Opened " + reply.name + (reply.instead ? " instead." : ".")
    : "Could not open “" + name + "”.";
}

async function inventory() {
  const reply = await request("inventory", {});
  if (!reply) return;
  if (refused(reply)) return;
  $("inventory-box").hidden = false;
  const running = new Set(reply.running || []);
  $("inventory-facts").textContent = [
    (reply.apps || []).length + " applications",
    reply.front ? "in front: " + reply.front : "",
    reply.browser ? "browser: " + reply.browser : "",
    reply.macos ? "system " + reply.macos : "",
  ].filter(Boolean).join(" · ");
  $("apps").replaceChildren(...(reply.apps || []).map((name) => {
    const item = element("li");
    const button = element("button", running.has(name) ? "running" : "", name);
    button.type = "button";
    button.title = "Open " + name;
    button.onclick = () => openApp(name);
    item.append(button);
    return item;
  }));
}

// ---- wiring -----------------------------------------------------------------

$("goal-form").onsubmit = (event) => {
  event.preventDefault();
  runGoal($("goal").value || $("goal").placeholder);
};
$("stop").onclick = () => send({ type: "stop" });
$("answer-form").onsubmit = (event) => {
  event.preventDefault();
  if (!task) return;
  send({ type: "answer", id: task.id, text: $("answer").value });
  $("answer").value = "";
  $("question").hidden = true;
};
$("note-form").onsubmit = (event) => {
  event.preventDefault();
  const text = $("note").value.trim();
  if (!task || !text) return;
  send({ type: "note", id: task.id, text });
  message("Note sent: " + text, "");
  $("note").value = "";
};
$("pair").onclick = pair;
$("inventory").onclick = inventory;
$("open-form").onsubmit = (event) => {
  event.preventDefault();
  openApp($("open-name").value);
};
$("controls").querySelectorAll("button").forEach((button) => {
  button.onclick = () => systemControl(button.dataset.action);
});
$("examples").querySelectorAll("button").forEach((button) => {
  button.onclick = () => {
    $("goal").value = button.textContent;
    $("goal").focus();
  };
});
if (auto.goal) $("goal").value = auto.goal;

connect();
