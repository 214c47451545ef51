#include "engine/core/Node.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace islet {

Node* Node::Create(std::string name, Node* parent) {
  if (!parent) parent = Engine::Instance().SceneRoot();
  std::unique_ptr<Node> n(new Node(std::move(name)));
  Node* raw = n.get();
  // Copied directly rather than through RefreshHierarchyActive: the new node is active itself and
  // has no components yet, so there is nobody to call back.
  raw->activeInHierarchy_ = parent->activeInHierarchy_;
  parent->AdoptChild(std::move(n));
  return raw;
}

Node::~Node() {
  // Own components first, then the children: a view on a node often holds plain pointers to
  // its children's components and lets go of them in its destructor. No callbacks run here;
  // they ran in Engine::Destroy* before the memory goes.
  for (auto& c : components_) {
    if (auto* b = c->AsBehaviour()) {
      if (b->registered_ && Engine::Exists()) Engine::Instance().UnregisterBehaviour(b);
      b->registered_ = false;
    }
  }
  components_.clear();
  children_.clear();
}

void Node::AdoptChild(std::unique_ptr<Node> child) {
  child->Moved();
  child->parent_ = this;
  child->siblingHint_ = static_cast<uint32_t>(children_.size());
  children_.push_back(std::move(child));
}

std::unique_ptr<Node> Node::Detach() {
  if (!parent_) return nullptr;
  auto& sib = parent_->children_;
  // Where it was put or last found, else searched from both ends at once: a child near
  // either end of a long list (the oldest or the newest of many idle nodes) is found in a
  // few steps.
  size_t at = siblingHint_;
  if (at >= sib.size() || sib[at].get() != this)
    for (size_t front = 0, back = sib.size(); front < back; ++front) {
      if (sib[front].get() == this) {
        at = front;
        break;
      }
      if (sib[--back].get() == this) {
        at = back;
        break;
      }
    }
  std::unique_ptr<Node> self = std::move(sib[at]);
  sib.erase(sib.begin() + static_cast<std::ptrdiff_t>(at));
  parent_ = nullptr;
  Moved();
  return self;
}

Node* Node::GetChild(int i) const {
  if (i < 0 || i >= ChildCount()) return nullptr;
  return children_[static_cast<size_t>(i)].get();
}

Node* Node::Find(std::string_view path) const {
  const Node* cur = this;
  while (!path.empty()) {
    size_t slash = path.find('/');
    std::string_view part = path.substr(0, slash);
    path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    // Empty parts are skipped, so "A//B/" finds the same node as "A/B", and an empty path gives
    // this node.
    if (part.empty()) continue;
    const Node* next = nullptr;
    for (auto& ch : cur->children_) {
      if (ch->name_ == part) {
        next = ch.get();
        break;
      }
    }
    if (!next) return nullptr;
    cur = next;
  }
  return const_cast<Node*>(cur);
}

int Node::SiblingIndex() const {
  if (!parent_) return 0;
  auto& sib = parent_->children_;
  if (siblingHint_ < sib.size() && sib[siblingHint_].get() == this) return static_cast<int>(siblingHint_);
  for (size_t i = 0; i < sib.size(); ++i)
    if (sib[i].get() == this) {
      siblingHint_ = static_cast<uint32_t>(i);
      return static_cast<int>(i);
    }
  return 0;
}

void Node::SetSiblingIndex(int index) {
  if (!parent_) return;
  auto& sib = parent_->children_;
  int cur = SiblingIndex();
  index = std::clamp(index, 0, static_cast<int>(sib.size()) - 1);
  if (cur == index) return;
  // The index is the final position, counted after the removal: with A, B, C, moving A to 2 leaves
  // B, C and then inserts at 2, giving B, C, A.
  std::unique_ptr<Node> self = std::move(sib[static_cast<size_t>(cur)]);
  sib.erase(sib.begin() + cur);
  sib.insert(sib.begin() + index, std::move(self));
}

void Node::SetAsLastSibling() { SetSiblingIndex(parent_ ? parent_->ChildCount() - 1 : 0); }
void Node::SetAsFirstSibling() { SetSiblingIndex(0); }

void Node::SwapWithLastSibling() {
  if (!parent_) return;
  auto& sib = parent_->children_;
  const int cur = SiblingIndex();
  std::swap(sib[static_cast<size_t>(cur)], sib.back());
  sib[static_cast<size_t>(cur)]->siblingHint_ = static_cast<uint32_t>(cur);
  siblingHint_ = static_cast<uint32_t>(sib.size() - 1);
}

bool Node::IsChildOf(const Node* ancestor) const {
  for (const Node* n = this; n; n = n->parent_)
    if (n == ancestor) return true;
  return false;
}

std::string Node::Path() const {
  // The topmost node's name is left out unless the path is asked of that node itself: B under A
  // under the root gives "A/B".
  if (!parent_ || !parent_->parent_) return name_;
  return parent_->Path() + "/" + name_;
}

void Node::SetParent(Node* parent, bool keepWorld) {
  if (!parent) parent = Engine::Instance().SceneRoot();
  if (parent == parent_) {
    SetAsLastSibling();
    return;
  }
  // IsChildOf counts the node itself, so this also refuses a node as its own parent. Either move
  // would make the node own itself through its children.
  if (parent->IsChildOf(this)) {
    Log::Error("SetParent: " + name_ + " cannot be moved under its own descendant " + parent->name_);
    return;
  }
  // Read before Detach, while the old ancestors still compose them.
  Vector3 wp = Position();
  Quaternion wr = Rotation();
  Vector3 ws = LossyScale();
  std::unique_ptr<Node> self = Detach();
  parent->AdoptChild(std::move(self));
  if (keepWorld) {
    SetPosition(wp);
    SetRotation(wr);
    Vector3 ps = parent->LossyScale();
    // World scale 6 under a parent of scale 2 becomes local 3. Where the parent's axis is 0 no
    // local value can restore it, so the world value is stored as it is.
    auto div = [](float a, float b) { return b != 0 ? a / b : a; };
    SetLocalScale({div(ws.x, ps.x), div(ws.y, ps.y), div(ws.z, ps.z)});
  }
  // Comes last, so callbacks see the node in its final place.
  RefreshHierarchyActive(parent->activeInHierarchy_);
}

void Node::SetActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  RefreshHierarchyActive(parent_ ? parent_->activeInHierarchy_ : true);
}

namespace {

// A snapshot that stays on the stack for the few items most nodes have.
template <class T, size_t N>
class Snapshot {
 public:
  void Add(T item) {
    if (count_ < N) inline_[count_] = std::move(item);
    else more_.push_back(std::move(item));
    ++count_;
  }
  size_t Count() const { return count_; }
  T& operator[](size_t i) { return i < N ? inline_[i] : more_[i - N]; }

 private:
  std::array<T, N> inline_{};
  std::vector<T> more_;
  size_t count_ = 0;
};

}  // namespace

void Node::RefreshHierarchyActive(bool parentActive) {
  bool now = parentActive && activeSelf_;
  bool changed = now != activeInHierarchy_;
  activeInHierarchy_ = now;
  if (!changed) return;
  // Callbacks may change the tree; walk a snapshot of the components.
  Snapshot<Behaviour*, 8> bs;
  for (auto& c : components_)
    if (auto* b = c->AsBehaviour()) bs.Add(b);
  if (bs.Count() > 0) {
    Weak<Node> self(this);
    for (size_t i = 0; i < bs.Count(); ++i) {
      bs[i]->RefreshActive();
      if (!self) return;
    }
  }
  Snapshot<Weak<Node>, 8> kids;
  for (auto& ch : children_) kids.Add(Weak<Node>(ch.get()));
  for (size_t i = 0; i < kids.Count(); ++i)
    if (Node* ch = kids[i].Get(); ch && ch->parent_ == this) ch->RefreshHierarchyActive(activeInHierarchy_);
}

void Node::Forget() {
  // A kept position is the one last read: only then can a reader hold a stale copy.
  if (watched_ && (kept_ & kKeptPosition)) ++watchedMoves_;
  kept_ = 0;
  ForgetChildren();
}

void Node::ForgetChildren() {
  for (auto& ch : children_) ch->Moved();
}

// The kept values are the composed ones computed exactly as before, so they are the same
// floats; only the repeated climbs go.
Vector3 Node::Position() const {
  if (!(kept_ & kKeptPosition)) {
    // The result is unused, but the call sets the parent's position bit. TransformPoint climbs
    // through local values and sets none, so without this a later move of the parent would find
    // kept_ empty, skip Forget and leave this node's position stale.
    if (parent_) parent_->Position();  // the parent keeps its own first (see kept_)
    worldPosition_ = parent_ ? parent_->TransformPoint(localPosition_) : localPosition_;
    kept_ |= kKeptPosition;
  }
  return worldPosition_;
}

void Node::SetPosition(const Vector3& p) { SetLocalPosition(parent_ ? parent_->InverseTransformPoint(p) : p); }

Quaternion Node::Rotation() const {
  if (!(kept_ & kKeptRotation)) {
    worldRotation_ = parent_ ? parent_->Rotation() * localRotation_ : localRotation_;
    kept_ |= kKeptRotation;
  }
  return worldRotation_;
}

void Node::SetRotation(const Quaternion& q) {
  // Solves parent * local = q for local. Normalizing keeps rounding errors from building up, as
  // Inverse is only right for unit length.
  SetLocalRotation(parent_ ? (parent_->Rotation().Inverse() * q).Normalized() : q);
}

Vector3 Node::LossyScale() const {
  if (!(kept_ & kKeptScale)) {
    // Multiplied axis by axis; rotations between the levels are not taken into account.
    lossyScale_ = parent_ ? Vector3::Scale(parent_->LossyScale(), localScale_) : localScale_;
    kept_ |= kKeptScale;
  }
  return lossyScale_;
}

Vector3 Node::TransformPoint(const Vector3& local) const {
  // Each node applies its own transform, then its parent's, up to the root.
  Vector3 p = local;
  for (const Node* n = this; n; n = n->parent_) p = n->ApplyLocal(p);
  return p;
}

Vector3 Node::ApplyLocal(const Vector3& local) const {
  // Most scene nodes are neither turned nor scaled; skipping the identity steps gives the
  // same result.
  const bool turned = localRotation_.x != 0 || localRotation_.y != 0 || localRotation_.z != 0;
  const bool scaled = localScale_ != Vector3::One();
  Vector3 p = scaled ? Vector3::Scale(localScale_, local) : local;
  if (turned) p = localRotation_ * p;
  return p + localPosition_;
}

Vector3 Node::InverseTransformPoint(const Vector3& world) const {
  // The root's transform is undone first, then each child's down to this node: a loop over
  // the chain rather than a call per ancestor (workers sit a few levels deep, and their walk
  // places them every frame).
  constexpr int kChain = 16;
  const Node* chain[kChain];
  int n = 0;
  const Node* top = this;
  for (; top && n < kChain; top = top->parent_) chain[n++] = top;
  Vector3 p = top ? top->InverseTransformPoint(world) : world;  // a deeper tree: its upper part first
  while (n > 0) p = chain[--n]->UndoLocal(p);
  return p;
}

Vector3 Node::UndoLocal(const Vector3& parentPoint) const {
  Vector3 p = parentPoint - localPosition_;
  // Turning by a rotation without axis part adds only zeros to each coordinate, which leaves a
  // finite non-zero one as it is, and a positive zero too (+0 plus either zero is +0); a
  // negative zero (its sign) or a non-finite one takes the full turn.
  const bool turned = localRotation_.x != 0 || localRotation_.y != 0 || localRotation_.z != 0 ||
                      !std::isfinite(localRotation_.w);
  auto plain = [](float v) { return std::fabs(v) <= std::numeric_limits<float>::max() && !(v == 0 && std::signbit(v)); };
  if (turned || !plain(p.x) || !plain(p.y) || !plain(p.z)) p = localRotation_.Inverse() * p;
  // Dividing by one is exact.
  if (localScale_ == Vector3::One()) return p;
  auto div = [](float a, float b) { return b != 0 ? a / b : 0.0f; };
  return {div(p.x, localScale_.x), div(p.y, localScale_.y), div(p.z, localScale_.z)};
}

void Node::LookAt(const Vector3& target, const Vector3& up) {
  Vector3 dir = target - Position();
  // A target within about 1e-6 units gives no usable direction; the rotation stays.
  if (dir.SqrMagnitude() < 1e-12f) return;
  SetRotation(Quaternion::LookRotation(dir, up));
}

Component* Node::Attach(std::unique_ptr<Component> c) {
  Component* raw = c.get();
  raw->node_ = this;
  components_.push_back(std::move(c));
  if (auto* b = raw->AsBehaviour()) {
    Engine::Instance().RegisterBehaviour(b);
    b->RefreshActive();
  }
  return raw;
}

void Node::RemoveComponent(Component* c) {
  auto it = std::find_if(components_.begin(), components_.end(), [c](auto& p) { return p.get() == c; });
  if (it == components_.end()) return;
  if (auto* b = c->AsBehaviour()) {
    if (b->live_) {
      b->SetLive(false);
      b->OnDisable();
    }
    if (b->awoken_ && !b->destroyed_) {
      b->destroyed_ = true;
      b->OnDestroy();
    }
    Engine::Instance().UnregisterBehaviour(b);
    b->registered_ = false;
  }
  // The callbacks may have changed the list.
  it = std::find_if(components_.begin(), components_.end(), [c](auto& p) { return p.get() == c; });
  if (it != components_.end()) components_.erase(it);
}

std::unique_ptr<Node> Node::CloneTree() const {
  // Nothing is registered or called back here. The persistent and destroying marks are not copied,
  // so the copy starts with both false.
  std::unique_ptr<Node> n(new Node(name_));
  n->tag_ = tag_;
  n->layer_ = layer_;
  n->activeSelf_ = activeSelf_;
  n->activeInHierarchy_ = false;  // set when attached
  n->localPosition_ = localPosition_;
  n->localRotation_ = localRotation_;
  n->localScale_ = localScale_;
  for (auto& c : components_) {
    std::unique_ptr<Component> copy = c->Clone();
    copy->node_ = n.get();
    n->components_.push_back(std::move(copy));
  }
  for (auto& ch : children_) n->AdoptChild(ch->CloneTree());
  return n;
}

Node* Node::Clone(Node* parent) const {
  if (!parent) parent = Engine::Instance().SceneRoot();
  std::unique_ptr<Node> copy = CloneTree();
  Node* raw = copy.get();
  // Register every behaviour of the copy in tree order, then activate the tree so Awake and
  // OnEnable run as for fresh nodes.
  std::vector<Node*> stack{raw};
  std::vector<Node*> order;
  while (!stack.empty()) {
    Node* n = stack.back();
    stack.pop_back();
    order.push_back(n);
    for (auto it = n->children_.rbegin(); it != n->children_.rend(); ++it) stack.push_back(it->get());
  }
  for (Node* n : order)
    for (auto& c : n->components_)
      if (auto* b = c->AsBehaviour()) Engine::Instance().RegisterBehaviour(b);
  parent->AdoptChild(std::move(copy));
  raw->activeInHierarchy_ = false;
  raw->RefreshHierarchyActive(parent->activeInHierarchy_);
  return raw;
}

}  // namespace islet
