'use strict';
// The live page: draws what the host answers, and asks again whenever the host says the suite
// or the extension changed.

const controls = document.getElementById('controls');
const statusLine = document.getElementById('status');
const frameSection = document.getElementById('frame');
const spanForm = document.getElementById('span');
const scrubber = document.getElementById('scrubber');
const stepSection = document.getElementById('step');

let available = {};
let frameRequest = 0;
let timelineSteps = [];
let openTrees = new Set();

function settingsQuery() {
  const query = new URLSearchParams();
  for (const element of controls.elements) {
    if (element.name && available[element.name]) query.set(element.name, element.value);
  }
  return query;
}

function element(tag, attributes, ...children) {
  const made = document.createElement(tag);
  for (const [key, value] of Object.entries(attributes || {})) made.setAttribute(key, value);
  for (const child of children) made.append(child);
  return made;
}

function pictureFigure(picture, withDate) {
  const id = picture.kind + ' ' + picture.family;
  const figure = element('figure', { 'data-kind': picture.kind, 'data-family': picture.family });
  if (picture.error) {
    figure.append(element('div', { class: 'error' }, picture.error));
  } else {
    figure.append(element('img', { src: picture.png, width: picture.width, height: picture.height,
                                   alt: picture.texts.join(' | ') }));
  }
  const caption = element('figcaption', {}, element('strong', {}, picture.displayName), ' ', id);
  if (withDate) caption.append(element('br'), picture.date);
  caption.append(element('br'), 'tap URL ', element('code', {}, picture.url || 'none'));
  if (picture.warnings.length) {
    const list = element('ul', { class: 'warnings' });
    for (const warning of picture.warnings) list.append(element('li', {}, warning));
    caption.append(list);
  }
  if (picture.tree) {
    const tree = element('pre', { class: 'tree' }, picture.tree);
    const button = element('button', { type: 'button', class: 'show-tree' }, 'Widget tree');
    tree.hidden = !openTrees.has(id);
    button.addEventListener('click', () => {
      tree.hidden = !tree.hidden;
      if (tree.hidden) openTrees.delete(id); else openTrees.add(id);
    });
    caption.append(element('br'), button, tree);
  }
  figure.append(caption);
  return figure;
}

// What draws is asked for with POST: the host answers no drawing to a link or a picture.
async function fetchJSON(path, method = 'GET') {
  const response = await fetch(path, { method, cache: 'no-store' });
  const body = await response.json();
  if (!response.ok) throw new Error(body.error || response.statusText);
  return body;
}

async function drawFrame() {
  const request = ++frameRequest;
  statusLine.textContent = 'Drawing…';
  try {
    const frame = await fetchJSON('/api/frame?' + settingsQuery(), 'POST');
    if (request !== frameRequest) return;
    const figures = [];
    if (frame.error) {
      figures.push(element('div', { class: 'error', id: 'extension-error' }, frame.error));
    }
    for (const picture of frame.pictures) figures.push(pictureFigure(picture, false));
    frameSection.replaceChildren(...figures);
    frameSection.dataset.generation = frame.generation;
    frameSection.dataset.drawn = request;
    fillWidgetChoice(frame.pictures);
    statusLine.textContent = frame.error ? 'The extension failed' : 'Drawn';
  } catch (failure) {
    if (request !== frameRequest) return;
    frameSection.replaceChildren(element('div', { class: 'error', id: 'extension-error' },
                                         String(failure.message)));
    statusLine.textContent = 'Refused';
  }
}

function fillWidgetChoice(pictures) {
  const select = spanForm.elements.widget;
  const chosen = select.value;
  const options = pictures.map((picture) => picture.kind + ' ' + picture.family);
  if (options.length === 0 || options.join() === [...select.options].map((o) => o.value).join()) return;
  select.replaceChildren(...options.map((value) => element('option', { value }, value)));
  if (options.includes(chosen)) select.value = chosen;
}

function showStep() {
  const step = timelineSteps[Number(scrubber.value)];
  if (!step) return stepSection.replaceChildren();
  const heading = element('p', {}, `Reload ${step.reload + 1} at ${step.at}, entry ` +
                                   `${step.index + 1} of ${step.count}`);
  stepSection.replaceChildren(heading, pictureFigure(step.picture, true));
}

async function drawTimeline() {
  const [kind, family] = spanForm.elements.widget.value.split(' ');
  if (!kind) return;
  const query = settingsQuery();
  query.set('kind', kind);
  query.set('family', family);
  query.set('hours', spanForm.elements.hours.value);
  if (spanForm.elements.start.value) query.set('start', spanForm.elements.start.value);
  try {
    const timeline = await fetchJSON('/api/timeline?' + query, 'POST');
    timelineSteps = [];
    timeline.reloads.forEach((reload, index) => {
      reload.entries.forEach((picture, entry) => timelineSteps.push(
          { reload: index, at: reload.at, index: entry, count: reload.entries.length, picture }));
    });
    if (timeline.error) {
      stepSection.replaceChildren(element('div', { class: 'error' }, timeline.error));
      scrubber.disabled = true;
      return;
    }
    scrubber.max = Math.max(0, timelineSteps.length - 1);
    scrubber.value = Math.min(Number(scrubber.value), Number(scrubber.max));
    scrubber.disabled = timelineSteps.length === 0;
    showStep();
  } catch (failure) {
    stepSection.replaceChildren(element('div', { class: 'error' }, String(failure.message)));
  }
}

async function start() {
  const described = await fetchJSON('/api/controls');
  available = described.available;
  const fill = (select, values, chosen) => {
    const offered = values.includes(chosen) ? values : [...values, chosen];
    select.replaceChildren(...offered.map((value) => element('option', { value }, value)));
    select.value = chosen;
  };
  fill(controls.elements.device, described.devices, described.defaultDevice);
  fill(controls.elements.os, described.os, described.defaultOS);
  fill(controls.elements.mode, described.modes, described.modes[0]);
  fill(controls.elements.appearance, described.appearances, described.defaultAppearance);
  fill(controls.elements.textSize, described.textSizes, described.defaultTextSize);
  controls.elements.locale.value = described.defaultLocale;
  spanForm.elements.hours.max = described.maximumHours;
  for (const control of controls.elements) {
    if (!control.name) continue;
    if (!available[control.name]) {
      control.disabled = true;
      control.closest('label').classList.add('pending');
      control.closest('label').title = 'This host cannot draw with this setting yet';
    }
  }
  controls.addEventListener('change', () => {
    drawFrame();
    if (timelineSteps.length) drawTimeline();
  });
  spanForm.addEventListener('submit', (event) => { event.preventDefault(); drawTimeline(); });
  scrubber.addEventListener('input', showStep);

  const events = new EventSource('/events');
  events.addEventListener('changed', () => {
    drawFrame();
    if (timelineSteps.length) drawTimeline();
  });
  // A host started again has new pictures to show; the first opening has its own drawing.
  let opened = false;
  events.addEventListener('open', () => {
    if (opened) drawFrame();
    opened = true;
  });
  await drawFrame();
}

start().catch((failure) => { statusLine.textContent = String(failure.message); });
